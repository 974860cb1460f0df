#include "ContentsEntryText.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <memory>

#include "FVTextStyle.h"
#include "KXCharWidthTables.h"
#include "KXTextStyleHooks.h"
#include "KXViewHooks.h"

namespace {

// Measures the characters the device tables do not cover, with the base
// style's font; made only when such a character comes.
class FallbackMetrics {
public:
    int width(QChar c) {
        if (!myMetrics) {
            // Fonts need the GUI application; without one (a tool run)
            // these characters take no room.
            if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) == nullptr) {
                return 0;
            }
            FVTextStyle &style = FVTextStyle::instance();
            const std::string family = style.fontFamilyOption.value();
            const QFont font(QString::fromUtf8(family.data(), static_cast<int>(family.size())),
                             static_cast<int>(style.fontSizeOption.value()));
            myMetrics.reset(new QFontMetrics(font));
        }
        return myMetrics->horizontalAdvance(c);
    }

private:
    std::unique_ptr<QFontMetrics> myMetrics;
};

int tableWidth(char16_t c) {
    const KXViewHooks &hooks = KXViewHooks::installed();
    const int font = hooks.fontIndex != nullptr ? *hooks.fontIndex : 0;
    if (hooks.charWidths == nullptr || font < 0 || font >= KXCharWidthTables::FONT_COUNT) {
        return 0;
    }
    return hooks.charWidths->width(
        font, KXCharWidthTables::sizeRow(ContentsEntryText::TABLE_TEXT_SIZE), c);
}

} // namespace

int ContentsEntryText::widthBudget() {
    return KXTextStyleHooks::isHtmlFamilyBook() ? HTML_FAMILY_WIDTH_BUDGET : WIDTH_BUDGET;
}

int ContentsEntryText::fittingLength(const QString &text, int budget) {
    FallbackMetrics fallback;
    int total = 0;
    int i = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (KXCharWidthTables::isIdeograph(c)) {
            total += IDEOGRAPH_WIDTH;
        } else if (KXCharWidthTables::column(c) >= 0) {
            total += tableWidth(c);
        } else {
            total += fallback.width(text.at(i));
        }
        if (total >= budget) {
            break;
        }
    }
    // A cut between the halves of a surrogate pair would leave half a
    // character, which becomes a replacement mark in UTF-8.
    if (i > 0 && i < text.size() && text.at(i).isLowSurrogate() &&
        text.at(i - 1).isHighSurrogate()) {
        --i;
    }
    return i;
}

std::string ContentsEntryText::fittingPart(const std::string &text) {
    const QString unicode = QString::fromUtf8(text.data(), static_cast<int>(text.size()));
    const QByteArray kept = unicode.left(fittingLength(unicode, widthBudget())).toUtf8();
    return std::string(kept.constData(), static_cast<std::size_t>(kept.size()));
}
