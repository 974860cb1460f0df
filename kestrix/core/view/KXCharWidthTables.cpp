/*
 * Maps a UTF-16 unit to a table column and reads or stores its width there. Reading is lazy in two
 * stages: a waiting row is first handed to measureRow, then an entry still UNMEASURED to
 * measureWidth, whose result is kept for later reads. Either hook may be null.
 */
#include "KXCharWidthTables.h"

const KXCharWidthTables::Range KXCharWidthTables::RANGES[RANGE_COUNT] = {
    {0x0000, 0x024F, 0},    // Latin
    {0x0370, 0x03FF, 592},  // Greek
    {0x0400, 0x052F, 736},  // Cyrillic
    {0x2000, 0x209F, 1040}, // general punctuation
    {0x3000, 0x303F, 1200}, // CJK symbols and punctuation
    {0xFF00, 0xFFEF, 1264}, // half-width and full-width forms
};

// Checks only the total; the third field of each range has to be kept as the running sum by hand,
// as in 592 + 144 = 736 for Cyrillic.
static_assert(0x024F - 0x0000 + 1 + 0x03FF - 0x0370 + 1 + 0x052F - 0x0400 + 1 + 0x209F - 0x2000 +
                      1 + 0x303F - 0x3000 + 1 + 0xFFEF - 0xFF00 + 1 ==
                  KXCharWidthTables::COLUMN_COUNT,
              "the ranges fill the columns exactly");

const int KXCharWidthTables::ROW_SIZES[SIZE_COUNT] = {40, 36, 32, 28, 24, 20};

int KXCharWidthTables::sizeRow(int size) {
    for (int row = 0; row < SIZE_COUNT; ++row) {
        if (ROW_SIZES[row] == size) {
            return row;
        }
    }
    return 0;
}

bool KXCharWidthTables::hasRow(int size) {
    for (const int rowSize : ROW_SIZES) {
        if (rowSize == size) {
            return true;
        }
    }
    return false;
}

// U+0416 gives 736 + 0x16 = 758.
int KXCharWidthTables::column(char16_t c) {
    for (const Range &range : RANGES) {
        if (c >= range.first && c <= range.last) {
            return range.column + (c - range.first);
        }
    }
    return -1;
}

// The column needs no upper bound, since column() yields -1 or at most 1503.
static bool inTables(int font, int row, int column) {
    return font >= 0 && font < KXCharWidthTables::FONT_COUNT && row >= 0 &&
           row < KXCharWidthTables::SIZE_COUNT && column >= 0;
}

int KXCharWidthTables::width(int font, int row, char16_t c) {
    const int col = column(c);
    if (!inTables(font, row, col)) {
        return 0;
    }
    if (rowWaits[font][row]) {
        // Cleared before the call, so that a measureRow that reads this row through width() does
        // not start itself again.
        rowWaits[font][row] = false;
        if (measureRow != nullptr) {
            measureRow(*this, font, row);
        }
    }
    std::int32_t &entry = widths[font][row][col];
    if (entry == UNMEASURED) {
        // Without a hook the 0 is stored, so a hook installed later is not asked for this entry.
        entry = measureWidth != nullptr ? measureWidth(*this, font, row, c) : 0;
    }
    return entry;
}

void KXCharWidthTables::setWidth(int font, int row, char16_t c, int width) {
    const int col = column(c);
    if (inTables(font, row, col)) {
        widths[font][row][col] = width;
    }
}

void KXCharWidthTables::measureRowsWhenRead(int font) {
    if (font >= 0 && font < FONT_COUNT) {
        for (bool &waits : rowWaits[font]) {
            waits = true;
        }
    }
}
