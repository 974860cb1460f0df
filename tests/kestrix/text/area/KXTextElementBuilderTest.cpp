#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AreaTestSupport.h"
#include "KXTextFixedHSpaceElement.h"
#include "KXTextStyleEntry.h"

namespace {

struct CutCase {
    const char *language;
    const char *text;
    const char *elements;
};

// What the line-break rules of the language allow decides every cut.
const CutCase CUT_CASES[] = {
    {"en", "a  b", "[a] _ [b]"},
    {"en", "x\xC2\xA0y", "[x] ~ [y]"},
    {"en", "x\xC2\xA0 y", "[x] _ [y]"},
    {"en",
     "a  \xC2\xA0"
     "b",
     "[a] ~ [b]"},
    {"en", "well-known state-of-the-art", "[well-known] _ [state-of-the-art]"},
    {"en", "  lead", "_ [lead]"},
    {"en", "trail   ", "[trail] _"},
    {"en", "   ", "_"},
    {"en", "1,234.56 and 3-4", "[1,234.56] _ [and] _ [3-4]"},
    {"en", "foo(bar) x", "[foo(bar)] _ [x]"},
    {"en", "word\xE2\x80\x94word", "[word] [\xE2\x80\x94] [word]"},
    // No break is allowed before "!", so the space before it binds.
    {"fr", "oui !", "[oui] ~ [!]"},
    {"en", "a\tb\nc", "[a] _ [b] _ [c]"},
    {"zh", "\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97", "[\xE4\xB8\xAD] [\xE6\x96\x87] [\xE5\xAD\x97]"},
    // No break before the ideographic full stop.
    {"zh", "\xE4\xB8\xAD\xE6\x96\x87\xE3\x80\x82", "[\xE4\xB8\xAD] [\xE6\x96\x87\xE3\x80\x82]"},
    // The prolonged sound mark counts as an ideograph here (the library's
    // normal, not strict, breaking).
    {"ja", "\xE3\x81\x82\xE3\x83\xBC\xE3\x81\x84", "[\xE3\x81\x82] [\xE3\x83\xBC] [\xE3\x81\x84]"},
};

class KXTextElementBuilderTest : public testing::Test {
protected:
    KXSharedPtr<KXTextParagraphCursor> cursor(AreaBook &book, int index) {
        return KXTextParagraphCursor::cursor(book.text(), index);
    }

    const KXTextWord &word(const KXSharedPtr<KXTextParagraphCursor> &paragraph, int index) {
        EXPECT_EQ(paragraph->element(index)->kind(), KXTextElement::WORD_ELEMENT);
        return *static_cast<const KXTextWord *>(paragraph->element(index));
    }
};

} // namespace

TEST_F(KXTextElementBuilderTest, CutsWhereTheLineBreakRulesAllow) {
    for (const CutCase &c : CUT_CASES) {
        AreaBook book(c.language);
        book.paragraph(c.text);
        EXPECT_EQ(describeElements(*cursor(book, 0)), c.elements) << c.text;
    }
}

TEST_F(KXTextElementBuilderTest, WordsKnowTheirOffsetsAcrossEntries) {
    AreaBook book;
    book.reader.openParagraph(KXTextParagraph::TEXT_PARAGRAPH);
    book.reader.appendText("ab \xC3\xA9t\xC3\xA9 ");
    book.reader.appendControl(5, true);
    book.reader.appendImageRef("missing", 0);
    book.reader.appendFixedSpace(3);
    book.reader.appendText("cd");
    book.reader.appendStyle(KXTextStyleEntry());
    book.reader.closeParagraph();

    KXSharedPtr<KXTextParagraphCursor> paragraph = cursor(book, 0);
    // The image is not in the book, so it leaves no element behind.
    EXPECT_EQ(describeElements(*paragraph), "[ab] _ [\xC3\xA9t\xC3\xA9] _ 2 7 [cd] 3");
    EXPECT_EQ(word(paragraph, 0).paragraphOffset(), 0);
    EXPECT_EQ(word(paragraph, 2).paragraphOffset(), 3);
    EXPECT_EQ(word(paragraph, 2).size(), 5);
    EXPECT_EQ(word(paragraph, 2).length(), 3);
    EXPECT_EQ(word(paragraph, 6).paragraphOffset(), 9);
    EXPECT_EQ(static_cast<const KXTextFixedHSpaceElement *>(paragraph->element(5))->length(), 3);
}

TEST_F(KXTextElementBuilderTest, HitsBecomeMarksOnTheWordsTheyTouch) {
    AreaBook book;
    book.paragraph("hello world again");
    book.paragraph("other");
    book.text().search("lo wor", 0, 2, false);
    KXSharedPtr<KXTextParagraphCursor> paragraph = cursor(book, 0);
    const KXTextMark *hello = word(paragraph, 0).marks();
    const KXTextMark *world = word(paragraph, 2).marks();
    ASSERT_NE(hello, nullptr);
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(hello->start, 3);
    EXPECT_EQ(hello->length, 6);
    EXPECT_EQ(world->start, -3);
    EXPECT_EQ(world->length, 6);
    EXPECT_EQ(word(paragraph, 4).marks(), nullptr);

    // A hit that ends where a word starts does not touch it.
    book.text().search("hello ", 0, 2, false);
    KXTextParagraphCursorCache::clear();
    paragraph.reset();
    paragraph = cursor(book, 0);
    EXPECT_NE(word(paragraph, 0).marks(), nullptr);
    EXPECT_EQ(word(paragraph, 2).marks(), nullptr);
    EXPECT_EQ(word(cursor(book, 1), 0).marks(), nullptr);
}

TEST_F(KXTextElementBuilderTest, RightToLeftBooksGiveTheirWordsLevelOne) {
    AreaBook book("he");
    book.paragraph("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D abc");
    book.text().appendBidiResetEntry();
    KXSharedPtr<KXTextParagraphCursor> paragraph = cursor(book, 0);
    // The Latin word is a run of its own at level 2, closed again by the
    // paragraph's end; the reset entry adds nothing at the base level.
    EXPECT_EQ(describeElements(*paragraph), "[\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D] _ "
                                            "[\xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D] _ 11 [abc] 12");
    EXPECT_EQ(word(paragraph, 0).bidiLevel(), 1);
    EXPECT_EQ(word(paragraph, 2).bidiLevel(), 1);
    EXPECT_EQ(word(paragraph, 5).bidiLevel(), 2);
}

TEST_F(KXTextElementBuilderTest, ALevelChangeCutsAWordAndMarksItsRun) {
    AreaBook book;
    book.paragraph("abc\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"
                   "def 12 \xD7\xA9\xD7\x9C \xD7\x95\xD7\x9D.");
    KXSharedPtr<KXTextParagraphCursor> paragraph = cursor(book, 0);
    // Two Hebrew words in an English paragraph make one reversed run,
    // the space between them inside it.
    EXPECT_EQ(describeElements(*paragraph),
              "[abc] 11 [\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D] 12 [def] _ [12] _ 11 "
              "[\xD7\xA9\xD7\x9C] _ [\xD7\x95\xD7\x9D] 12 [.]");
    EXPECT_EQ(word(paragraph, 0).bidiLevel(), 0);
    EXPECT_EQ(word(paragraph, 2).bidiLevel(), 1);
    EXPECT_EQ(word(paragraph, 4).bidiLevel(), 0);
    EXPECT_EQ(word(paragraph, 9).bidiLevel(), 1);
}

// In a left-to-right paragraph a right-to-left or Arabic letter, an Arabic
// number and each embedding, override and isolate mark take text off level
// 0 (a run, its marks 11 and 12, the level 1 or 2); other characters,
// however far from the Latin letters, leave every word at level 0.
TEST_F(KXTextElementBuilderTest, OnlyBidiCharactersTurnALeftToRightParagraphsLevels) {
    const struct {
        const char *text;
        bool turns;
    } cases[] = {
        {"plain 1,234.56 (x) \xC2\xAD\xCC\x81 a\tb", false},
        {"\xE2\x80\x9Cquoted\xE2\x80\x9D \xE2\x80\x94 word\xE2\x80\x99s \xE2\x82\xAC"
         "5",
         false},
        {"\xE4\xB8\xAD\xE6\x96\x87 \xCE\xA9 \xD0\x96 \xE2\x80\x8E \xEF\xBB\xBF", false},
        {"a \xD7\xA9\xD7\x9C b", true}, // Hebrew
        {"a \xD8\xB9\xD8\xB1 b", true}, // Arabic
        {"a \xD9\xA1\xD9\xA2 b", true}, // Arabic-Indic digits
        {"a \xE2\x80\x8F b", true},     // right-to-left mark
        {"a \xD8\x9C b", true},         // Arabic letter mark
        {"a \xE2\x80\xAB"
         "b c\xE2\x80\xAC d",
         true}, // embedding
        {"a \xE2\x80\xAD"
         "b c\xE2\x80\xAC d",
         true}, // left-to-right override
        {"a \xE2\x81\xA7"
         "b c\xE2\x81\xA9 d",
         true}, // isolate
    };
    for (const auto &c : cases) {
        AreaBook book;
        book.paragraph(c.text);
        const std::string elements = describeElements(*cursor(book, 0));
        EXPECT_EQ(elements.find("11") != std::string::npos, c.turns) << c.text << ": " << elements;
    }
}

// A run without a break opportunity is cut into words of at most 512
// bytes, each ending on a character boundary: a line costs the size of the
// word it breaks, and a megabyte word in 64 KB pieces took minutes to lay
// out.
TEST_F(KXTextElementBuilderTest, OverlongRunsAreCutAtCharacterBoundaries) {
    AreaBook book;
    // One byte first, so that the 512th byte falls inside a character; a
    // run shorter than the book reader's paragraphs.
    std::string text = "a";
    for (int i = 0; i < 4000; ++i) {
        text += "\xC3\xA9";
    }
    book.paragraph(text);
    KXSharedPtr<KXTextParagraphCursor> paragraph = cursor(book, 0);
    ASSERT_EQ(paragraph->elementCount(), 16);
    EXPECT_EQ(word(paragraph, 0).size(), 511);
    EXPECT_EQ(word(paragraph, 0).length(), 256);
    EXPECT_EQ(word(paragraph, 1).paragraphOffset(), 511);
    EXPECT_EQ(word(paragraph, 1).size(), 512);
    EXPECT_EQ(word(paragraph, 1).length(), 256);
    EXPECT_EQ(word(paragraph, 15).paragraphOffset(), 511 + 14 * 512);
    EXPECT_EQ(word(paragraph, 15).size(), 8001 - 511 - 14 * 512);
}

TEST_F(KXTextElementBuilderTest, BrokenUtf8StaysInsideItsEntry) {
    const char *const texts[] = {"\xE4\xB8",
                                 "a\x80"
                                 "b",
                                 "ab\xF0\x9F",
                                 "\xC3",
                                 "x \xE2\x80",
                                 "\xFF\xFE"};
    for (const char *text : texts) {
        AreaBook book;
        book.paragraph(text);
        KXSharedPtr<KXTextParagraphCursor> paragraph = cursor(book, 0);
        // The words and the single spaces between them cover every byte.
        int bytes = 0;
        for (int i = 0; i < paragraph->elementCount(); ++i) {
            if (paragraph->element(i)->kind() != KXTextElement::WORD_ELEMENT) {
                ++bytes;
                continue;
            }
            const KXTextWord &w = word(paragraph, i);
            EXPECT_EQ(w.paragraphOffset(), bytes) << text;
            bytes += w.size();
        }
        EXPECT_EQ(bytes, static_cast<int>(std::string(text).size())) << text;
    }
}
