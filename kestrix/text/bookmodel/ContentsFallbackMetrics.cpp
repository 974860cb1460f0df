#include "ContentsFallbackMetrics.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <string>

#include "FVTextStyle.h"

namespace {

// The metrics of the last base style measured: a contents list measures
// many entries in the same font. They belong to the application that made
// them, so another application (or none) never reads them; they are left to
// the end of the run rather than freed after their fonts may be gone.
struct FallbackFont {
    const QCoreApplication *application = nullptr;
    std::string family;
    int size = -1;
    QFontMetrics *metrics = nullptr;
};

} // namespace

int ContentsFallbackMetrics::width(char16_t c) {
    QCoreApplication *application = QCoreApplication::instance();
    // Fonts need the GUI application; without one these characters take
    // no room.
    if (qobject_cast<QGuiApplication *>(application) == nullptr) {
        return 0;
    }
    static FallbackFont last;
    FVTextStyle &style = FVTextStyle::instance();
    const std::string &family = style.fontFamilyOption.value();
    const int size = style.fontSizeOption.value();
    if (last.metrics == nullptr || last.application != application || last.family != family ||
        last.size != size) {
        if (last.application == application) {
            delete last.metrics;
        }
        last.application = application;
        last.family = family;
        last.size = size;
        last.metrics = new QFontMetrics(
            QFont(QString::fromUtf8(family.data(), static_cast<int>(family.size())), size));
    }
    return last.metrics->horizontalAdvance(QChar(c));
}
