#include <gtest/gtest.h>

#include <string>

#include "../style/TextTestFSManager.h"
#include "DeviceRoot.h"
#include "KXLibrary.h"
#include "KXSearchKey.h"
#include "KXUnicodeTableLoader.h"
#include "KXUnicodeUtil.h"

namespace {

int find(const KXSearchKey &key, const std::string &text, int start = 0) {
    return key.findIn(text.data(), static_cast<int>(text.size()), start);
}

// Case mapping beyond ASCII needs the engine's character table, read from
// the staged framework folder.
void loadCaseTable() {
    installTextTestFSManager();
    const std::string saved = KXLibrary::FrameworkDirectory;
    KXLibrary::FrameworkDirectory = DeviceRoot::qteShare() + "/kestrix";
    loadUnicodeTable();
    KXLibrary::FrameworkDirectory = saved;
}

TEST(KXSearchKeyTest, FindsWithAndWithoutCase) {
    struct Case {
        const char *pattern;
        bool ignoreCase;
        const char *text;
        int start;
        int expected;
    } cases[] = {
        {"abc", true, "xxABC", 0, 2},
        {"abc", true, "aBc", 0, 0},
        {"abc", true, "abc", 0, 0},
        {"abc", false, "ABC aBc abc", 0, 8},
        {"abc", false, "ABC", 0, -1},
        {"ABC", true, "xabc", 0, 1}, // the pattern itself is lower-cased
        {"aa", false, "aaaa", 0, 0},
        {"aa", false, "aaaa", 1, 1},
        {"aa", false, "aaaa", 2, 2},
        {"aa", false, "aaaa", 3, -1}, // past length - n
        {"aa", false, "aaaa", -5, 0}, // a negative start counts as 0
        {"", false, "abc", 2, 2},     // an empty pattern answers the start
        {"", false, "abc", 3, 3},
        {"", false, "abc", 4, -1},
        {"abcd", false, "abc", 0, -1}, // longer than the range
        {"b", false, "", 0, -1},
    };
    for (const Case &c : cases) {
        const KXSearchKey key(c.pattern, c.ignoreCase);
        EXPECT_EQ(find(key, c.text, c.start), c.expected)
            << c.pattern << " in " << c.text << " from " << c.start;
    }
}

TEST(KXSearchKeyTest, HoldsBothCaseFormsOnlyWhenIgnoringCase) {
    const KXSearchKey exact("AbC", false);
    EXPECT_EQ(exact.lowerPattern(), "AbC");
    EXPECT_EQ(exact.upperPattern(), "");
    EXPECT_EQ(exact.length(), 3);
    const KXSearchKey loose("AbC", true);
    EXPECT_EQ(loose.lowerPattern(), "abc");
    EXPECT_EQ(loose.upperPattern(), "ABC");
}

TEST(KXSearchKeyTest, ComparesMultiByteCharactersByteByByte) {
    loadCaseTable();
    // "мир" and "МИР": every Cyrillic letter is two bytes.
    const std::string lower = "\xD0\xBC\xD0\xB8\xD1\x80";
    const std::string upper = "\xD0\x9C\xD0\x98\xD0\xA0";
    const KXSearchKey key(upper, true);
    ASSERT_EQ(key.lowerPattern(), lower);
    ASSERT_EQ(key.upperPattern(), upper);
    EXPECT_EQ(key.length(), 6);
    EXPECT_EQ(find(key, "a " + upper), 2);
    EXPECT_EQ(find(key, lower), 0);
    // Bytes taken from the two forms at random still match: the first
    // letter here is the upper form's first byte with the lower form's
    // second one.
    const std::string mixed = "\xD0\xBC\xD0\x98\xD0\x80";
    EXPECT_EQ(find(key, mixed), 0);
    EXPECT_EQ(find(KXSearchKey(upper, false), lower), -1);
}

// U+023A (two bytes) lower-cases to U+2C65 (three bytes): the upper form is
// shorter than the pattern, and the comparison stays inside it.
TEST(KXSearchKeyTest, UpperFormOfOtherLengthStaysInBounds) {
    loadCaseTable();
    const std::string pattern = "\xC8\xBA\xC8\xBA\xC8\xBA"; // three U+023A
    const KXSearchKey key(pattern, true);
    ASSERT_EQ(key.lowerPattern().size(), 9u);
    ASSERT_EQ(key.upperPattern().size(), 6u);
    const std::string text = key.lowerPattern();
    EXPECT_EQ(find(key, text), 0);
    EXPECT_EQ(find(key, "xyz"), -1);
}

} // namespace
