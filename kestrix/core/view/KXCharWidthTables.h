#ifndef KXCHARWIDTHTABLES_H
#define KXCHARWIDTHTABLES_H

#include <cstdint>
#include <string>

// The device's per-character advance widths: for each of the five device
// fonts and each of the six text sizes, one width in pixels per character
// of six Unicode ranges. The reading application owns the one instance
// (CharWidthTables), fills a font's rows once per run and installs it in
// KXViewHooks; the paint context and the text layout only read it. A row is
// readied when it is first read (measureRow), not when its font is chosen:
// a page is mostly set at one size, and measuring all six at opening would
// keep the first page waiting for widths it never reads. A row may leave its
// entries UNMEASURED, each then measured when first read (measureWidth): a
// book uses a hundred of a row's 1504 characters.
//
// Layout: widths[font][size row][column]; the column of a character is its
// offset in its range plus the columns of the ranges before it, in the order
// Latin, Greek, Cyrillic, general punctuation, CJK punctuation, half-width
// and full-width forms.
struct KXCharWidthTables {
    static constexpr int FONT_COUNT = 5;
    static constexpr int SIZE_COUNT = 6;
    static constexpr int RANGE_COUNT = 6;
    static constexpr int COLUMN_COUNT = 1504;
    // An entry whose width is measured when first read.
    static constexpr std::int32_t UNMEASURED = INT32_MIN;

    struct Range {
        char16_t first;
        char16_t last;
        int column; // column of first
    };
    static const Range RANGES[RANGE_COUNT];
    // The text size of each row, largest first.
    static const int ROW_SIZES[SIZE_COUNT];

    // Row of a text size: 40 -> 0, 36 -> 1, ... 20 -> 5; any other size -> 0.
    static int sizeRow(int size);
    // Whether the tables hold a row for the text size (one of the six).
    static bool hasRow(int size);
    // Column of a UTF-16 code unit, or -1 when it lies in none of the ranges.
    static int column(char16_t c);
    // CJK ideographs have no table: each is as wide as the text size.
    static bool isIdeograph(char16_t c) { return c >= 0x4E00 && c <= 0x9FBF; }

    // Width of c in font at a size row (see sizeRow), the row measured
    // first when it waits for measuring; 0 for a font or row outside the
    // tables or a character outside the ranges.
    int width(int font, int row, char16_t c);
    // The widths of font at a size row by column, the row measured first
    // when it waits for measuring, as width() would; an entry may still be
    // UNMEASURED (width() measures it). Null for a font or row outside the
    // tables.
    const std::int32_t *rowToRead(int font, int row) {
        if (font < 0 || font >= FONT_COUNT || row < 0 || row >= SIZE_COUNT) {
            return nullptr;
        }
        if (rowWaits[font][row]) {
            rowWaits[font][row] = false;
            if (measureRow != nullptr) {
                measureRow(*this, font, row);
            }
        }
        return widths[font][row];
    }
    // Stores the width of c for font and row; outside the tables nothing.
    void setWidth(int font, int row, char16_t c, int width);
    // Leaves every row of font to be measured by measureRow when it is
    // first read.
    void measureRowsWhenRead(int font);

    // Whether the rows of font hold the widths of family (the family they
    // were last measured with). The widths are those of one family only: a
    // word drawn in another must not be measured with them.
    bool holds(int font, const std::string &family) const {
        return font >= 0 && font < FONT_COUNT && !family.empty() && families[font] == family;
    }

    // Zero in every instance made as the program's (a static one) or as
    // KXCharWidthTables() and new KXCharWidthTables() make one; an instance
    // declared without them holds garbage. No initializer of its own: the
    // program's one would be cleared again as the program starts, its 180 KB
    // touched before a book is opened.
    std::int32_t widths[FONT_COUNT][SIZE_COUNT][COLUMN_COUNT];
    // The family each font's rows were measured with; empty until then.
    std::string families[FONT_COUNT];
    // Rows left for measureRow to fill before they are read.
    bool rowWaits[FONT_COUNT][SIZE_COUNT] = {};
    // Fills the widths of one row of font in families[font]; its owner
    // installs it. Empty: a waiting row is read as it stands.
    void (*measureRow)(KXCharWidthTables &tables, int font, int row) = nullptr;
    // The width of one UNMEASURED entry; its owner installs it. Empty: such
    // an entry reads 0.
    int (*measureWidth)(KXCharWidthTables &tables, int font, int row, char16_t c) = nullptr;
    // Readies the font a row is measured in for a character outside the
    // ranges measured in that font: its owner installs it, and measureWidth
    // readies it for the entries that need it. Empty: nothing to ready.
    void (*readyRow)(KXCharWidthTables &tables, int font, int row) = nullptr;

    // What the font metrics give a font (as the toolkit describes it) that
    // the layout asks for, kept between runs by the tables' owner with the
    // widths: a run that finds them makes no font engine for them.
    struct FontFacts {
        std::int32_t descent;
        std::int32_t height;
        std::int32_t weight; // as the toolkit matched it
        std::int32_t italic;
        std::int32_t pixelSize;
    };
    // Each false, or nothing kept, without a store: its owner installs them.
    bool (*findFontFacts)(const std::string &font, FontFacts &facts) = nullptr;
    void (*keepFontFacts)(const std::string &font, const FontFacts &facts) = nullptr;
    // A word's width in a font as the font metrics shape it, kept only where
    // it does not hang on the fallbacks loaded.
    bool (*findWordWidth)(const std::string &font, const std::string &word, int &width) = nullptr;
    void (*keepWordWidth)(const std::string &font, const std::string &word, int width) = nullptr;
};

#endif // KXCHARWIDTHTABLES_H
