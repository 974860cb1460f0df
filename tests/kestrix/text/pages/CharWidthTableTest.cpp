#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <algorithm>
#include <array>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "../GuiTestSupport.h"
#include "CharWidthTable.h"
#include "KXPageHooks.h"
#include "KXViewHooks.h"

namespace {

std::array<std::string, KXPageHooks::DEVICE_FONT_COUNT> deviceFonts;
std::string bookFont;

class CharWidthTableTest : public testing::Test {
protected:
    CharWidthTableTest() : mySavedHooks(KXPageHooks::installed()) {
        ensureGuiApplication();
        CharWidthTable = KXCharWidthTables();
        std::memset(CharWidthTableReady, 0, sizeof CharWidthTableReady);
        BookFontIndex = -1;
        deviceFonts = {"DejaVu Sans", "Liberation Serif", "DejaVu Serif", "Liberation Mono",
                       "DejaVu Sans Mono"};
        bookFont.clear();
        KXPageHooks &hooks = KXPageHooks::installed();
        hooks.deviceFontName = [](int index) { return deviceFonts[index]; };
        hooks.bookFontName = &bookFont;
    }
    ~CharWidthTableTest() override { KXPageHooks::installed() = mySavedHooks; }

    // What a preparation prints.
    static std::string prepare() {
        testing::internal::CaptureStdout();
        prepareCharWidthTables();
        return testing::internal::GetCapturedStdout();
    }

    static int advance(const std::string &family, int pixels, char16_t c) {
        QFont font(QString::fromStdString(family));
        font.setPixelSize(pixels);
        return QFontMetrics(font).horizontalAdvance(QChar(c));
    }

private:
    KXPageHooks mySavedHooks;
};

TEST_F(CharWidthTableTest, ChoosesTheFirstDeviceFontOfTheBooksName) {
    deviceFonts[3] = "Liberation Serif"; // the same name twice: the lower index wins
    struct Case {
        std::string book;
        int index;
    };
    const Case cases[] = {
        {"DejaVu Sans", 0},  {"Liberation Serif", 1}, {"DejaVu Serif", 2}, {"DejaVu Sans Mono", 4},
        {"dejavu serif", 0}, {"DejaVu Serif ", 0},    {"No Such Font", 0}, {"", 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(deviceFontIndexOf(c.book), c.index) << '"' << c.book << '"';
    }
    deviceFonts[2].clear(); // a name missing from the settings matches an empty book name
    EXPECT_EQ(deviceFontIndexOf(""), 2);
}

TEST_F(CharWidthTableTest, MeasuresTheBooksFontOnceARun) {
    bookFont = "DejaVu Serif";
    EXPECT_EQ(prepare().rfind("time3 = ", 0), 0u);
    EXPECT_EQ(BookFontIndex, 2);
    EXPECT_EQ(CharWidthTableReady[2], 1);
    EXPECT_EQ(CharWidthTable.families[2], "DejaVu Serif");
    for (int font : {0, 1, 3, 4}) {
        EXPECT_EQ(CharWidthTableReady[font], 0) << font;
    }

    // Every size row, and the first and last character of each range.
    for (int row = 0; row < KXCharWidthTables::SIZE_COUNT; ++row) {
        const int pixels = KXCharWidthTables::ROW_SIZES[row];
        for (char16_t c : {u'\0', u'\x0001', u'\x007F', u'W', u'\x024F', u'\x2000', u'\x2014',
                           u'\x209F', u'\x3000', u'\x303F', u'\x0370', u'\x03BB', u'\x03FF',
                           u'\x0400', u'\x0416', u'\x052F', u'\xFF00', u'\xFF21', u'\xFFEF'}) {
            // Read first: the row's font loads its fallbacks when its first
            // width is read, and a control measures in them.
            const int width = CharWidthTable.width(2, row, c);
            EXPECT_EQ(width, advance("DejaVu Serif", pixels, c))
                << "row " << row << " U+" << std::hex << int(c);
        }
    }
    EXPECT_GT(CharWidthTable.width(2, KXCharWidthTables::sizeRow(40), u'W'),
              CharWidthTable.width(2, KXCharWidthTables::sizeRow(20), u'W'));
    // The other fonts were not touched.
    EXPECT_EQ(CharWidthTable.width(0, 0, u'W'), 0);

    // A second count in the same font measures nothing and prints nothing.
    CharWidthTable.setWidth(2, 0, u'W', 999);
    BookFontIndex = -1;
    EXPECT_EQ(prepare(), "");
    EXPECT_EQ(BookFontIndex, 2);
    EXPECT_EQ(CharWidthTable.width(2, 0, u'W'), 999);

    // Another font is measured into its own rows; going back costs nothing.
    bookFont = "Liberation Mono";
    EXPECT_EQ(prepare().rfind("time4 = ", 0), 0u);
    EXPECT_EQ(BookFontIndex, 3);
    bookFont = "DejaVu Serif";
    EXPECT_EQ(prepare(), "");
    EXPECT_EQ(BookFontIndex, 2);
}

// A page is mostly set at one size, in a hundred characters its font has:
// choosing the font measures no row and loads no row's fallbacks, reading a
// character measures that character alone, once, and only a character the
// font lacks loads the fallbacks, of its row alone.
TEST_F(CharWidthTableTest, AWidthIsMeasuredWhenFirstRead) {
    bookFont = "DejaVu Serif";
    EXPECT_EQ(prepare().rfind("time3 = ", 0), 0u);
    const int row = KXCharWidthTables::sizeRow(24);
    for (int r = 0; r < KXCharWidthTables::SIZE_COUNT; ++r) {
        EXPECT_TRUE(CharWidthTable.rowWaits[2][r]) << r;
        EXPECT_FALSE(charWidthRowReady(2, r)) << r;
    }
    const auto entry = [](int r, char16_t c) {
        return CharWidthTable.widths[2][r][KXCharWidthTables::column(c)];
    };
    EXPECT_EQ(entry(row, u'W'), 0);
    const int w = advance("DejaVu Serif", 24, u'W');
    EXPECT_EQ(CharWidthTable.width(2, row, u'W'), w);
    EXPECT_EQ(entry(row, u'W'), w);
    EXPECT_EQ(entry(row, u'm'), KXCharWidthTables::UNMEASURED);
    for (int r = 0; r < KXCharWidthTables::SIZE_COUNT; ++r) {
        EXPECT_EQ(CharWidthTable.rowWaits[2][r], r != row) << r;
        EXPECT_FALSE(charWidthRowReady(2, r)) << r;
        if (r != row) {
            EXPECT_EQ(entry(r, u'W'), 0) << r;
        }
    }
    EXPECT_EQ(CharWidthTable.width(2, row, u'm'), advance("DejaVu Serif", 24, u'm'));
    EXPECT_FALSE(charWidthRowReady(2, row));
    // An ideographic comma, which the face lacks.
    const int comma = CharWidthTable.width(2, row, u'\x3001');
    EXPECT_EQ(comma, advance("DejaVu Serif", 24, u'\x3001'));
    for (int r = 0; r < KXCharWidthTables::SIZE_COUNT; ++r) {
        EXPECT_EQ(charWidthRowReady(2, r), r == row) << r;
    }
    // Read again, a width is not measured again.
    CharWidthTable.setWidth(2, row, u'W', 999);
    EXPECT_EQ(CharWidthTable.width(2, row, u'W'), 999);
}

// Widths measured one by one, in any order and after text in scripts the
// ranges leave out has loaded further fallback fonts, those read before
// the row's fallbacks are loaded among them, are those of the whole row
// measured with its fallbacks loaded: a page counted late in a run lays
// out as one counted first.
TEST_F(CharWidthTableTest, WidthsReadInAnyOrderAreThoseOfTheRowAtItsFirstReading) {
    const std::string outside = "\u05E9\u05DC\u05D5\u05DD \u0645\u0631\u062D\u0628\u0627 "
                                "\u0E2A\u0E27\u0E31\u0E2A \u0928\u092E \u4E2D\u6587 "
                                "\uAC00 \u3042 \u2190 \u2603 \U0001F600";
    std::mt19937 random(7);
    for (const std::string family : {"DejaVu Serif", "msyh", "Liberation Mono"}) {
        bookFont = family;
        deviceFonts[0] = family;
        CharWidthTable = KXCharWidthTables();
        std::memset(CharWidthTableReady, 0, sizeof CharWidthTableReady);
        prepare();
        for (int row = 0; row < KXCharWidthTables::SIZE_COUNT; ++row) {
            const int pixels = KXCharWidthTables::ROW_SIZES[row];
            std::vector<char16_t> chars;
            for (const KXCharWidthTables::Range &range : KXCharWidthTables::RANGES) {
                for (char32_t c = range.first; c <= range.last; ++c) {
                    chars.push_back(static_cast<char16_t>(c));
                }
            }
            std::vector<std::size_t> order(chars.size());
            for (std::size_t i = 0; i < order.size(); ++i) {
                order[i] = i;
            }
            std::shuffle(order.begin(), order.end(), random);
            QFont font(QString::fromStdString(family));
            font.setPixelSize(pixels);
            std::vector<int> read(chars.size());
            for (std::size_t k = 0; k < order.size(); ++k) {
                if (k == order.size() / 2) {
                    QFontMetrics(font).horizontalAdvance(QString::fromUtf8(outside.c_str()));
                }
                read[order[k]] = CharWidthTable.width(0, row, chars[order[k]]);
            }
            EXPECT_TRUE(charWidthRowReady(0, row)) << family << " at " << pixels;
            const QFontMetrics metrics(font);
            for (std::size_t i = 0; i < chars.size(); ++i) {
                ASSERT_EQ(read[i], metrics.horizontalAdvance(QChar(chars[i])))
                    << family << " at " << pixels << ": U+" << std::hex << int(chars[i]);
            }
        }
    }
}

// A book font no device font names (the factory settings name none, and
// books open in "msyh") takes the rows of font 0, measured in the book's
// own family: the first device font's widths would lay out words at widths
// they are not drawn at. The rows are measured again when a book in
// another such font, or in the first device font, comes.
TEST_F(CharWidthTableTest, UnknownBookFontIsMeasuredInTheFirstRows) {
    bookFont = "Liberation Sans";
    EXPECT_EQ(prepare().rfind("time1 = ", 0), 0u);
    EXPECT_EQ(BookFontIndex, 0);
    EXPECT_EQ(CharWidthTableReady[0], 1);
    EXPECT_EQ(CharWidthTable.families[0], "Liberation Sans");
    EXPECT_TRUE(CharWidthTable.holds(0, "Liberation Sans"));
    EXPECT_FALSE(CharWidthTable.holds(0, "DejaVu Sans"));
    for (char16_t c : {u'm', u'i', u'W'}) {
        EXPECT_EQ(CharWidthTable.width(0, KXCharWidthTables::sizeRow(24), c),
                  advance("Liberation Sans", 24, c));
    }
    EXPECT_EQ(prepare(), "");

    bookFont = "DejaVu Sans";
    EXPECT_EQ(prepare().rfind("time1 = ", 0), 0u);
    EXPECT_EQ(BookFontIndex, 0);
    EXPECT_TRUE(CharWidthTable.holds(0, "DejaVu Sans"));
    EXPECT_EQ(CharWidthTable.width(0, KXCharWidthTables::sizeRow(24), u'm'),
              advance("DejaVu Sans", 24, u'm'));
    EXPECT_EQ(prepare(), "");
}

TEST_F(CharWidthTableTest, MeasuresNothingOutsideTheTables) {
    testing::internal::CaptureStdout();
    EXPECT_FALSE(measureCharWidths(5, "DejaVu Sans"));
    EXPECT_FALSE(measureCharWidths(-1, "DejaVu Sans"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // Characters just past the CJK punctuation and the full-width forms have
    // no column, so no fill can write them.
    EXPECT_EQ(KXCharWidthTables::column(u'\x303F') + 1, KXCharWidthTables::column(u'\xFF00'));
    EXPECT_EQ(KXCharWidthTables::column(u'\x3040'), -1);
    EXPECT_EQ(KXCharWidthTables::column(u'\xFFF0'), -1);
}

TEST_F(CharWidthTableTest, InstalledTablesAreThoseTheViewsRead) {
    const KXViewHooks saved = KXViewHooks::installed();
    installCharWidthTable();
    EXPECT_EQ(KXViewHooks::installed().charWidths, &CharWidthTable);
    EXPECT_EQ(KXViewHooks::installed().fontIndex, &BookFontIndex);
    KXViewHooks::installed() = saved;
}

} // namespace
