#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <QString>

#include "../GuiTestSupport.h"
#include "BookModel.h"
#include "BookModelTestSupport.h"
#include "BookReader.h"
#include "ContentsEntryText.h"
#include "ContentsFallbackMetrics.h"
#include "KXCharWidthTables.h"
#include "KXTextModel.h"
#include "KXTextStyleHooks.h"
#include "KXViewHooks.h"

namespace {

// Ideographs: U+4E00 is "一" (E4 B8 80).
std::string ideographs(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += "\xE4\xB8\x80";
    }
    return text;
}

const std::string TWO_IDEOGRAPHIC_SPACES = "\xE3\x80\x80\xE3\x80\x80";

class ContentsEntryTextTest : public testing::Test {
protected:
    ContentsEntryTextTest()
        : mySavedView(KXViewHooks::installed()), mySavedStyle(KXTextStyleHooks::installed()) {
        ensureGuiApplication();
        KXViewHooks::installed().charWidths = widths.get();
        KXViewHooks::installed().fontIndex = &fontIndex;
        KXViewHooks::installed().measureUncoveredChar = ContentsFallbackMetrics::width;
        KXTextStyleHooks::installed().htmlFamilyBookFlag = &htmlFlag;
        const int row = KXCharWidthTables::sizeRow(24);
        widths->setWidth(2, row, u'a', 10);
        widths->setWidth(2, row, u'W', 500);
        widths->setWidth(2, row, u'\x3000', 24);
        widths->setWidth(2, row, u'b', 5);
        KXBookModelHooks &book = KXBookModelHooks::installed();
        book.fb2BookFlag = &fb2Flag;
        book.plainTextBookFlag = &plainTextFlag;
        book.contentsEntryCount = &contentsEntryCount;
        book.textLineCount = &textLineCount;
        book.lastContentsLine = &lastContentsLine;
        book.contentsEntryAdded = &contentsEntryAdded;
        reader.useMainTextModel();
    }
    ~ContentsEntryTextTest() override {
        KXViewHooks::installed() = mySavedView;
        KXTextStyleHooks::installed() = mySavedStyle;
    }

    // What one entry holds after the texts were given to it.
    std::string entryWith(std::initializer_list<std::string> texts, int mode = 0) {
        reader.openContentsEntry(-1);
        for (const std::string &text : texts) {
            reader.appendContentsText(text, mode);
        }
        reader.closeContentsEntry();
        const KXTextModel &contents = *model.contentsModel();
        return describeParagraph(*contents.paragraph(contents.paragraphCount() - 1));
    }

    std::unique_ptr<KXCharWidthTables> widths{new KXCharWidthTables()};
    int fontIndex = 2;
    unsigned char htmlFlag = 0;
    unsigned char fb2Flag = 0;
    unsigned char plainTextFlag = 0;
    int contentsEntryCount = 0;
    int textLineCount = 0;
    int lastContentsLine = 0;
    int contentsEntryAdded = 0;

    KXViewHooks mySavedView;
    KXTextStyleHooks mySavedStyle;
    BookModelHooksScope hooks;
    BookModel model{KXSharedPtr<BookRecord>(new BookRecord("book.fb2", "zh"))};
    BookReader reader{model};
};

} // namespace

TEST_F(ContentsEntryTextTest, CutsAtTheWidthBudget) {
    // A row of the list holds 470 pixels of an entry: 19 ideographs, the
    // twentieth reaching 480.
    EXPECT_EQ(entryWith({ideographs(25)}), "P1[C+23 T:" + ideographs(19) + "]");
    htmlFlag = 1;
    EXPECT_EQ(entryWith({ideographs(40)}), "P1[C+23 T:" + ideographs(28) + "]");
    htmlFlag = 0;
    // Table widths of the book's device font at size 24: 46 letters of 10.
    EXPECT_EQ(entryWith({std::string(60, 'a')}), "P1[C+23 T:" + std::string(46, 'a') + "]");
    // Every call is cut against the full budget; the kept parts join.
    EXPECT_EQ(entryWith({std::string(50, 'a'), std::string(3, 'b')}),
              "P1[C+23 T:" + std::string(46, 'a') + "bbb]");
}

TEST_F(ContentsEntryTextTest, FontsWithoutTablesTakeNoRoom) {
    fontIndex = 7;
    EXPECT_EQ(entryWith({std::string(500, 'a')}), "P1[C+23 T:" + std::string(500, 'a') + "]");
    fontIndex = -1;
    EXPECT_EQ(entryWith({std::string(100, 'W')}), "P1[C+23 T:" + std::string(100, 'W') + "]");
}

TEST_F(ContentsEntryTextTest, DroppedTexts) {
    // One character as wide as the budget keeps nothing.
    EXPECT_EQ(entryWith({"Wa"}), "P1[C+23 T:...]");
    EXPECT_EQ(entryWith({TWO_IDEOGRAPHIC_SPACES + "\n"}), "P1[C+23 T:...]");
    EXPECT_EQ(entryWith({TWO_IDEOGRAPHIC_SPACES + "a\n"}),
              "P1[C+23 T:" + TWO_IDEOGRAPHIC_SPACES + "a\n]");
    EXPECT_EQ(entryWith({""}), "P1[C+23 T:...]");
    EXPECT_EQ(entryWith({"x"}, 1), "P1[C+23 T:...]");
    EXPECT_EQ(entryWith({"x"}, 2), "P1[C+23 T:x]");
}

TEST_F(ContentsEntryTextTest, FictionBookEntriesTakeOnlyTheirFirstText) {
    fb2Flag = 1;
    reader.openContentsEntry(-1);
    EXPECT_EQ(ContentsTextState, 1);
    reader.appendContentsText("end stack", 1); // uses up the one text
    EXPECT_EQ(ContentsTextState, 2);
    reader.appendContentsText("Title", 0);
    reader.closeContentsEntry();
    EXPECT_EQ(ContentsTextState, 0);
    EXPECT_EQ(describeModel(*model.contentsModel()), "P1[C+23 T:...]");

    reader.openContentsEntry(-1);
    reader.appendContentsText("First", 0);
    reader.appendContentsText("Second", 0);
    reader.closeContentsEntry();
    reader.appendContentsText("outside", 0); // state 0, but no entry open
    EXPECT_EQ(describeParagraph(*model.contentsModel()->paragraph(1)), "P1[C+23 T:First]");

    fb2Flag = 0;
    reader.openContentsEntry(-1);
    reader.appendContentsText("One", 0);
    reader.appendContentsText(" Two", 0);
    reader.closeContentsEntry();
    EXPECT_EQ(describeParagraph(*model.contentsModel()->paragraph(2)), "P1[C+23 T:One Two]");
}

TEST_F(ContentsEntryTextTest, WithoutAnOpenEntryOnlyTheStateMoves) {
    ContentsTextState = 1;
    reader.appendContentsText("x", 0);
    EXPECT_EQ(ContentsTextState, 2);
    EXPECT_EQ(model.contentsModel()->paragraphCount(), 0);
}

TEST_F(ContentsEntryTextTest, PlainTextCounters) {
    textLineCount = 12;
    entryWith({"Chapter 1"}, 2);
    EXPECT_EQ(contentsEntryCount, 0); // not a plain-text book
    plainTextFlag = 1;
    entryWith({"Chapter 2"}, 2);
    EXPECT_EQ(contentsEntryCount, 1);
    EXPECT_EQ(lastContentsLine, 12);
    EXPECT_EQ(contentsEntryAdded, 1);
    contentsEntryAdded = 0;
    textLineCount = 20;
    entryWith({TWO_IDEOGRAPHIC_SPACES + "\n"}, 2); // dropped: nothing counted
    EXPECT_EQ(contentsEntryCount, 1);
    EXPECT_EQ(contentsEntryAdded, 0);
    entryWith({"Chapter 3", "more"}, 2);
    EXPECT_EQ(contentsEntryCount, 3);
    EXPECT_EQ(lastContentsLine, 20);
}

// Characters outside the Basic Multilingual Plane are two code units,
// measured one by one; the cut never falls between them.
TEST_F(ContentsEntryTextTest, NeverCutsACharacterInTwo) {
    std::u16string text;
    for (int i = 0; i < 40; ++i) {
        text += u"\U00020000";
    }
    for (int budget = 1; budget <= 800; ++budget) {
        const int kept = ContentsEntryText::fittingLength(text, budget);
        ASSERT_EQ(kept % 2, 0) << "budget " << budget;
    }
    // Mixed with ideographs: the pair that reaches the budget goes whole.
    const std::u16string mixed = ContentsEntryText::toUtf16(ideographs(19)) + u"\U00020000";
    const int kept = ContentsEntryText::fittingLength(mixed, ContentsEntryText::WIDTH_BUDGET);
    EXPECT_TRUE(kept == 19 || kept == 21) << kept;
    const std::string part = ContentsEntryText::fittingPart(ideographs(19) + "\xF0\xA0\x80\x80");
    EXPECT_TRUE(part == ideographs(19) || part == ideographs(19) + "\xF0\xA0\x80\x80");
}

// The code units as they stand (QString::fromUtf16 would read a leading
// U+FFFE as a byte order mark).
QString unitsOf(const std::u16string &units) {
    return QString(reinterpret_cast<const QChar *>(units.data()), static_cast<int>(units.size()));
}

// The device's toolkit read these texts before: what is not UTF-8 still
// becomes the same replacement characters, one for each byte where no
// character starts or continues, and a leading byte order mark goes.
TEST_F(ContentsEntryTextTest, ReadsTextAsTheToolkitDoes) {
    const std::string cases[] = {
        "plain",
        "\xEF\xBB\xBFmarked",
        "a\xEF\xBB\xBF"
        "b",
        "\xC3\xA9t\xC3\xA9",
        "\xC0\x80",         // overlong NUL
        "\xE0\x80\xAF",     // overlong slash
        "\xED\xA0\x80",     // a surrogate
        "\xF4\x90\x80\x80", // past U+10FFFF
        "\xF5\x80",
        "\xE4\xB8", // cut short at the end
        "\xE4\xB8x",
        "\xF0\xA0\x80",
        "\x80\xBF\xFE\xFF",
        "\xEF\xBF\xBE\xEF\xBF\xBF", // noncharacters stay
        std::string("nul\0inside", 10),
        "\xF0\x9F\x98\x80 emoji",
    };
    for (const std::string &text : cases) {
        const QString toolkit = QString::fromUtf8(text.data(), static_cast<int>(text.size()));
        const std::u16string units = ContentsEntryText::toUtf16(text);
        EXPECT_EQ(unitsOf(units), toolkit) << testing::PrintToString(text);
        const QByteArray back = toolkit.toUtf8();
        EXPECT_EQ(ContentsEntryText::fittingPart(text), std::string(back.constData(), back.size()))
            << testing::PrintToString(text);
    }
    // Random bytes, biased towards the lead and continuation bytes.
    unsigned seed = 12345;
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        const int length = static_cast<int>(seed % 12);
        for (int i = 0; i < length; ++i) {
            seed = seed * 1103515245u + 12345u;
            const unsigned pick = (seed >> 16) & 0xFF;
            text += static_cast<char>(pick < 96 ? 0x80 | (pick & 0x3F) : pick);
        }
        seed = seed * 1103515245u + 12345u;
        const QString toolkit = QString::fromUtf8(text.data(), static_cast<int>(text.size()));
        const std::u16string units = ContentsEntryText::toUtf16(text);
        ASSERT_EQ(unitsOf(units), toolkit) << testing::PrintToString(text);
    }
}
