#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "KXTextDirection.h"
#include "KXTextPlainModel.h"
#include "KXTextTreeModel.h"

namespace {

// The text runs as most of its first paragraphs do by their first strong
// letter; the language named decides only for a text without letters, or
// as many paragraphs of each direction. Once asked, the answer stays while
// more of the book is read, so pages laid out before and after agree; a
// text without letters yet is settled by the first that come.
TEST(KXTextDirectionTest, TheTextsOwnLettersDecideItsDirection) {
    const std::string english = "The keeper lit the lamp.";
    const std::string arabic =
        "\xD9\x83\xD8\xAA\xD8\xA8 \xD8\xA7\xD9\x84\xD9\x82\xD9\x86\xD8\xAF\xD9\x8A\xD9\x84";
    const std::string hebrew = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D";
    const struct {
        const char *name;
        std::string language;
        std::vector<std::vector<std::string>> paragraphs; // each its text entries
        bool rightToLeft;
    } cases[] = {
        {"English text named Arabic", "ar", {{english}, {english}, {english}}, false},
        {"Hebrew text named English", "en", {{hebrew}, {hebrew}}, true},
        {"an English title over Arabic", "ar", {{"Chapter 1"}, {arabic}, {arabic}}, true},
        {"digits and signs after an opening quote", "en", {{"\xC2\xAB 12, ", hebrew}}, true},
        {"digits only, named Hebrew", "he", {{"1999 - 2024"}, {"42."}}, true},
        {"no text, named Arabic", "ar", {}, true},
        {"one of each, named Arabic", "ar", {{english}, {arabic}}, true},
        {"one of each, named English", "en", {{arabic}, {english}}, false},
        // Only the first strong letter of a paragraph counts.
        {"English paragraphs quoting Arabic",
         "ar",
         {{english + " " + arabic + " " + arabic}, {english, arabic}},
         false},
        // A byte inside a broken character is no letter.
        {"a broken character before Hebrew", "en", {{"\xAA\xBA" + hebrew}}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        KXTextPlainModel model(c.language, 4096);
        for (const std::vector<std::string> &entries : c.paragraphs) {
            model.createParagraph(0);
            for (const std::string &entry : entries) {
                model.appendTextEntry(entry);
            }
        }
        EXPECT_EQ(KXTextDirection::isRightToLeft(model), c.rightToLeft);
        // More paragraphs of the other direction change nothing now, once
        // the text had letters to tell.
        if (c.language == "he" || c.paragraphs.empty()) {
            continue;
        }
        for (int i = 0; i < 5; ++i) {
            model.createParagraph(0);
            model.appendTextEntry(c.rightToLeft ? english : hebrew);
        }
        EXPECT_EQ(KXTextDirection::isRightToLeft(model), c.rightToLeft);
    }

    // The first 64 KiB of text decide: Hebrew after a long English
    // preface is not counted. Contents titles come as pieces.
    KXTextPlainModel preface("he", 1 << 16);
    for (int i = 0; i < 4000; ++i) {
        preface.createParagraph(0);
        preface.appendTextEntry(std::string(20, ' ') + english);
    }
    for (int i = 0; i < 5000; ++i) {
        preface.createParagraph(0);
        preface.appendTextEntry(hebrew);
    }
    EXPECT_FALSE(KXTextDirection::isRightToLeft(preface));
    KXTextTreeModel contents("en");
    for (int i = 0; i < 3; ++i) {
        contents.createParagraph(nullptr);
        contents.appendTextPieces({"3. ", hebrew});
    }
    EXPECT_TRUE(KXTextDirection::isRightToLeft(contents));
    KXTextPlainModel opening("ar", 4096);
    opening.createParagraph(0);
    opening.appendTextEntry("1.");
    EXPECT_TRUE(KXTextDirection::isRightToLeft(opening));
    opening.createParagraph(0);
    opening.appendTextEntry(english);
    EXPECT_FALSE(KXTextDirection::isRightToLeft(opening));
}

} // namespace

namespace {

// Each paragraph runs as its own first strong letter says, outside
// isolates; one without a letter runs as the paragraph before it, the first
// ones as the text. The answer is the same whichever order the paragraphs
// are asked in (a book opened at its middle, pages turned back).
TEST(KXTextDirectionTest, EachParagraphRunsAsItsFirstStrongLetterOrTheOneBefore) {
    const std::string hebrew = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D";
    const std::string arabic = "\xD9\x83\xD8\xAA\xD8\xA8";
    // A right-to-left isolate around a Hebrew word, closed by its PDI.
    const std::string isolated = "\xE2\x81\xA7" + hebrew + "\xE2\x81\xA9";
    const struct {
        std::vector<std::string> entries;
        bool rightToLeft;
    } paragraphs[] = {
        {{"12."}, true}, // as the text, which most paragraphs make Hebrew
        {{"The lamp"}, false},
        {{"1999"}, false},
        {{}, false},
        {{hebrew + " and more"}, true},
        {{"- 42 -"}, true},
        {{"(", "3) ", "lamp"}, false}, // the first letter in a later entry
        {{arabic}, true},
        {{isolated + " lamp"}, false},
        {{isolated, " 7"}, false}, // only an isolate's letters: as the one before
        {{"\xE2\x80\x8F"
          "12"},
         true}, // a right-to-left mark is a strong one
        {{hebrew}, true},
        {{hebrew}, true},
        {{hebrew}, true},
        {{hebrew}, true},
        {{hebrew}, true},
        {{hebrew}, true},
        {{"0"}, true}, // the last one, maybe still growing
    };
    const int count = static_cast<int>(std::size(paragraphs));
    std::vector<std::vector<int>> orders(3);
    for (int i = 0; i < count; ++i) {
        orders[0].push_back(i);
        orders[1].push_back(count - 1 - i);
        orders[2].push_back((i * 7) % count);
    }
    for (const std::vector<int> &order : orders) {
        KXTextPlainModel model("en", 4096);
        for (const auto &paragraph : paragraphs) {
            model.createParagraph(0);
            for (const std::string &entry : paragraph.entries) {
                model.appendTextEntry(entry);
            }
        }
        for (const int i : order) {
            EXPECT_EQ(KXTextDirection::isParagraphRightToLeft(model, i), paragraphs[i].rightToLeft)
                << "paragraph " << i << ", asked " << (&order - &orders[0]);
        }
    }
}

} // namespace
