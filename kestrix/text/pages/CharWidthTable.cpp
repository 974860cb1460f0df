#include "CharWidthTable.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QTime>
#include <cstdio>

#include "KXPageHooks.h"
#include "KXTimeOfDay.h"
#include "KXViewHooks.h"

KXCharWidthTables CharWidthTable;
int CharWidthTableReady[KXCharWidthTables::FONT_COUNT] = {};
int BookFontIndex = 0;

namespace {

// The ranges in the order the device measures them; where each lands in the
// table is KXCharWidthTables' business.
const char16_t FILL_RANGES[][2] = {
    {0x0000, 0x024F}, {0x2000, 0x209F}, {0x3000, 0x303F},
    {0x0370, 0x03FF}, {0x0400, 0x052F}, {0xFF00, 0xFFEF},
};

} // namespace

int deviceFontIndexOf(const std::string &bookFont) {
    for (int index = 0; index < KXPageHooks::DEVICE_FONT_COUNT; ++index) {
        if (KXPageHooks::deviceFontNameAt(index) == bookFont) {
            return index;
        }
    }
    return 0;
}

bool measureCharWidths(int font, const std::string &family) {
    if (font < 0 || font >= KXCharWidthTables::FONT_COUNT ||
        qobject_cast<QGuiApplication *>(QCoreApplication::instance()) == nullptr) {
        return false;
    }
    const int start = kxSecondsOfDay();
    for (int row = 0; row < KXCharWidthTables::SIZE_COUNT; ++row) {
        QFont qfont(QString::fromLatin1(family.data(), static_cast<int>(family.size())), -1, -1,
                    false);
        // The paint context sizes its fonts in pixels (on the device's 72 dpi
        // panel a point is a pixel), so the widths are measured the same way
        // or a desktop run would measure wider text than it draws.
        qfont.setPixelSize(KXCharWidthTables::ROW_SIZES[row]);
        const QFontMetrics metrics(qfont);
        // A character the font lacks is measured in a fallback font, and the
        // toolkit loads a fallback only when some character first needs it;
        // one that no font claims (a control) then measures in whichever
        // fallbacks happen to be loaded. The first pass loads every fallback
        // the ranges need, so the widths stored are the ones drawing and
        // measuring give for the rest of the run, whatever order asks first.
        // It only asks whether some font has each character, which loads the
        // same fallbacks without rendering a glyph: the second pass renders.
        for (const auto &range : FILL_RANGES) {
            for (char32_t c = range[0]; c <= range[1]; ++c) {
                metrics.inFont(QChar(static_cast<char16_t>(c)));
            }
        }
        for (const auto &range : FILL_RANGES) {
            for (char32_t c = range[0]; c <= range[1]; ++c) {
                const char16_t unit = static_cast<char16_t>(c);
                CharWidthTable.setWidth(font, row, unit, metrics.horizontalAdvance(QChar(unit)));
            }
        }
    }
    CharWidthTable.families[font] = family;
    const int seconds = kxSecondsSince(start);
    std::printf("time%d = %d------\n", font + 1, seconds);
    std::fflush(stdout);
    return true;
}

void prepareCharWidthTables() {
    const std::string book = KXPageHooks::openBookFontName();
    const int font = deviceFontIndexOf(book);
    BookFontIndex = font;
    // The text is drawn in the book's font, so that is the family measured.
    // It differs from the device font's own name only when no device font
    // names it (the factory settings name none, and books open in "msyh"):
    // its widths then go into the rows of font 0, which measuring the first
    // device font's family would leave for a face the page never uses.
    const std::string family = book.empty() ? KXPageHooks::deviceFontNameAt(font) : book;
    if (CharWidthTableReady[font] != 0 && CharWidthTable.families[font] == family) {
        return;
    }
    if (measureCharWidths(font, family)) {
        CharWidthTableReady[font] = 1;
    }
}

void installCharWidthTable() {
    KXViewHooks &hooks = KXViewHooks::installed();
    hooks.charWidths = &CharWidthTable;
    hooks.fontIndex = &BookFontIndex;
}
