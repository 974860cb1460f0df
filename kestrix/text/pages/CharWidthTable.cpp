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

// A font of the family at the pixel size of a row. The paint context sizes
// its fonts in pixels (on the device's 72 dpi panel a point is a pixel), so
// the widths are measured the same way or a desktop run would measure wider
// text than it draws.
QFont rowFont(const std::string &family, int row) {
    QFont font(QString::fromLatin1(family.data(), static_cast<int>(family.size())), -1, -1, false);
    font.setPixelSize(KXCharWidthTables::ROW_SIZES[row]);
    return font;
}

void measureCharWidthRow(KXCharWidthTables &tables, int font, int row) {
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) == nullptr) {
        return;
    }
    const QFontMetrics metrics(rowFont(tables.families[font], row));
    for (const auto &range : FILL_RANGES) {
        for (char32_t c = range[0]; c <= range[1]; ++c) {
            const char16_t unit = static_cast<char16_t>(c);
            tables.setWidth(font, row, unit, metrics.horizontalAdvance(QChar(unit)));
        }
    }
}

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
    // A character the font lacks is measured in a fallback font, and the
    // toolkit loads a fallback only when some character first needs it; one
    // that no font claims (a control) then measures in whichever fallbacks
    // happen to be loaded. Every fallback the ranges need is loaded now, at
    // every size, so the widths a row stores when it is first read are the
    // ones drawing and measuring give from the opening on, whatever order
    // asks first. Asking whether some font has each character loads them
    // without rendering a glyph, which only the row's measuring does.
    for (int row = 0; row < KXCharWidthTables::SIZE_COUNT; ++row) {
        const QFontMetrics metrics(rowFont(family, row));
        for (const auto &range : FILL_RANGES) {
            for (char32_t c = range[0]; c <= range[1]; ++c) {
                metrics.inFont(QChar(static_cast<char16_t>(c)));
            }
        }
    }
    CharWidthTable.families[font] = family;
    CharWidthTable.measureRow = &measureCharWidthRow;
    CharWidthTable.measureRowsWhenRead(font);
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
