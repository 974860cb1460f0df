/*
 * Checks the string helpers: folding paths, testing prefixes and suffixes, trimming, converting
 * numbers and naming languages. Many of the tests run a table of inputs and expected results
 * through one function. The locale test has an order to keep: it builds a locale with a decimal
 * comma, makes it the process's own through LOCPATH and setlocale, converts numbers on two
 * threads, then puts the locale and the environment back.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

#include "KXStringUtil.h"

namespace {

TEST(KXStringUtilTest, NormalizeUnixPathFoldsDotsAndSlashes) {
    // A ".." removes the name before it, if there is one: in "a/../../b" the first takes away "a"
    // and the second has nothing left to remove, so it stays and gives "../b". A leading slash is
    // not kept, and in "/../x" the ".." goes with it.
    const struct {
        const char *path;
        const char *expected;
    } cases[] = {
        {"./a/./b//c/../d", "a/b/d"},
        {"a/b/..", "a"},
        {"a/..", ""},
        {"a/../../b", "../b"},
        {"../a", "../a"},
        {"..", ".."},
        {"a/.", "a"},
        {"./", ""},
        {"./././x", "x"},
        {"a/b/../../c", "c"},
        {"/../x", "x"},
        {"a//b///c", "a/b/c"},
        {"", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(normalizeUnixPath(c.path), c.expected) << c.path;
    }
}

TEST(KXStringUtilTest, PrefixAndSuffix) {
    EXPECT_TRUE(stringStartsWith("abc", "ab"));
    EXPECT_TRUE(stringStartsWith("abc", ""));
    EXPECT_FALSE(stringStartsWith("ab", "abc"));
    EXPECT_FALSE(stringStartsWith("abc", "b"));
    EXPECT_TRUE(stringEndsWith("a.fb2", ".fb2"));
    // The text is shorter than the suffix here, so the comparison must not begin before the start
    // of the text.
    EXPECT_FALSE(stringEndsWith("fb2", ".fb2"));
    EXPECT_FALSE(stringEndsWith("a.fb2", ".FB2"));
}

TEST(KXStringUtilTest, AppendingAndPlaceholders) {
    std::string target = "x";
    appendStrings(target, {"ab", "", "cd"});
    EXPECT_EQ(target, "xabcd");

    const struct {
        std::uint32_t number;
        const char *expected;
    } numbers[] = {{0, "0"}, {7, "7"}, {1000, "1000"}, {4294967295u, "4294967295"}};
    for (const auto &n : numbers) {
        std::string text = "n=";
        appendNumber(text, n.number);
        EXPECT_EQ(text, std::string("n=") + n.expected);
    }

    EXPECT_EQ(replaceFirstPlaceholder("a%sb%s", "X"), "aXb%s");
    EXPECT_EQ(replaceFirstPlaceholder("none", "X"), "none");
    EXPECT_EQ(replaceFirstPlaceholder("%s", ""), "");
}

TEST(KXStringUtilTest, StripWhiteSpace) {
    // The last case is a no-break space, the bytes C2 A0 in UTF-8. It is not one of the ASCII
    // blanks that are trimmed, and cutting at either byte would damage the character.
    const struct {
        const char *text;
        const char *expected;
    } cases[] = {
        {" \t\na b\r\v\f ", "a b"}, {"   ", ""}, {"", ""}, {"x", "x"}, {"\xC2\xA0x", "\xC2\xA0x"}};
    for (const auto &c : cases) {
        std::string text = c.text;
        stripWhiteSpace(text);
        EXPECT_EQ(text, c.expected);
    }
}

TEST(KXStringUtilTest, NumbersConvertWithADecimalPoint) {
    EXPECT_EQ(stringToDouble("", 2.5), 2.5);
    // Reading stops at the first character that cannot continue the number, so the "x" is ignored.
    // The second argument is the answer for empty text only: "abc" gives 0.0, not 2.5.
    EXPECT_EQ(stringToDouble("1.5e3x", 2.5), 1500.0);
    EXPECT_EQ(stringToDouble("  -0.25", 2.5), -0.25);
    EXPECT_EQ(stringToDouble("abc", 2.5), 0.0);
    EXPECT_EQ(doubleToString(0.5), "0.500000");
    EXPECT_EQ(doubleToString(-12.25), "-12.250000");
    // Far beyond a hundred characters in fixed notation: still whole.
    const std::string huge = doubleToString(1e300);
    // 1e300 has 301 digits before the point; the point and six decimals add 7.
    EXPECT_EQ(huge.size(), 301u + 7u);
    EXPECT_EQ(huge.substr(0, 2), "10");
}

// A locale whose decimal point is a comma, built for the test with the
// system's localedef into a folder of its own (no installed locale is
// needed). Empty when localedef is not there.
std::string makeCommaLocale(const std::string &folder) {
    const std::string source = folder + "/comma.src";
    std::ofstream(source) << "LC_NUMERIC\ndecimal_point \",\"\nthousands_sep \".\"\n"
                             "grouping 3;3\nEND LC_NUMERIC\n";
    // localedef takes an output name with a slash in it as a folder to write to, so nothing is
    // installed in the system. With LOCPATH set to the parent folder, setlocale can then find the
    // locale by the bare name "xx_COMMA".
    const std::string command = "localedef -c -i '" + source + "' -f ANSI_X3.4-1968 '" + folder +
                                "/xx_COMMA' >'" + folder + "/localedef.log' 2>&1";
    // localedef warns about the categories left out and says so in its exit
    // code; the locale is made all the same.
    if (std::system(command.c_str()) == -1 || !std::filesystem::exists(folder + "/xx_COMMA")) {
        return std::string();
    }
    return "xx_COMMA";
}

TEST(KXStringUtilTest, NumbersIgnoreAndKeepTheProcessLocale) {
    // The name is copied into a string because a later setlocale call may overwrite the text the
    // returned pointer refers to.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    EXPECT_EQ(stringToDouble("3.75", 0), 3.75);
    EXPECT_EQ(doubleToString(1.5), "1.500000");
    EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), before);

    std::string folderPattern = testing::TempDir() + "kxlocaleXXXXXX";
    // mkdtemp writes the folder's real name over the six X characters, so it needs a writable
    // buffer, and the name may be used only after the call.
    ASSERT_NE(mkdtemp(&folderPattern[0]), nullptr);
    const std::string folder = folderPattern;
    const std::string name = makeCommaLocale(folder);
    const char *oldLocPath = std::getenv("LOCPATH");
    // setenv below may invalidate the pointer from getenv, so the value is copied first. The
    // pointer itself is kept just to tell an unset variable from one set to empty text.
    const std::string savedLocPath = oldLocPath == nullptr ? "" : oldLocPath;
    setenv("LOCPATH", folder.c_str(), 1);
    const char *comma = name.empty() ? nullptr : std::setlocale(LC_NUMERIC, name.c_str());
    if (comma == nullptr) {
        std::filesystem::remove_all(folder);
        GTEST_SKIP() << "no comma locale could be made here";
    }
    char probe[32];
    std::snprintf(probe, sizeof(probe), "%.1f", 0.5);
    EXPECT_STREQ(probe, "0,5"); // the process really uses a comma now

    EXPECT_EQ(stringToDouble("1.5", 0), 1.5);
    EXPECT_EQ(doubleToString(0.5), "0.500000");
    // A loader thread converts beside the GUI thread.
    double parsed = 0;
    std::string printed;
    // The lambda writes parsed and printed by reference. They may be read only after join(), which
    // orders the thread's writes before the checks.
    std::thread loader([&] {
        parsed = stringToDouble("2.25", 0);
        printed = doubleToString(2.25);
    });
    loader.join();
    EXPECT_EQ(parsed, 2.25);
    EXPECT_EQ(printed, "2.250000");
    // Converting must not leave the process in another locale: the comma locale is still in force
    // after the calls from both threads.
    EXPECT_EQ(std::string(std::setlocale(LC_NUMERIC, nullptr)), name);

    std::setlocale(LC_NUMERIC, before.c_str());
    if (oldLocPath == nullptr) {
        unsetenv("LOCPATH");
    } else {
        setenv("LOCPATH", savedLocPath.c_str(), 1);
    }
    std::filesystem::remove_all(folder);
}

TEST(KXStringUtilTest, RightToLeftLanguages) {
    EXPECT_TRUE(isRightToLeftLanguage("ar"));
    EXPECT_TRUE(isRightToLeftLanguage("he"));
    EXPECT_FALSE(isRightToLeftLanguage("fa"));
    EXPECT_FALSE(isRightToLeftLanguage(""));
}

TEST(KXStringUtilTest, WindowsLanguageIdentifiers) {
    // For 26 and 46 the second number decides: 26 with 4 is "hr", with 20 "bs" and with 8 "sr".
    // The cases above 255 show that higher bits are ignored: 265 is 256 + 9 and answers "en" like
    // 9, and a second number of 260 is 256 + 4 and answers "hr" like 4.
    const struct {
        int primary;
        int sub;
        const char *expected;
    } cases[] = {
        {9, 4, "en"},      {26, 4, "hr"},     {26, 16, "hr"},    {26, 20, "bs"}, {26, 32, "bs"},
        {26, 120, "bs"},   {26, 8, "sr"},     {46, 8, "dsb"},    {46, 4, "wen"}, {0, 0, "other"},
        {48, 0, "other"},  {265, 4, "en"},    {26, 260, "hr"},   {68, 0, "tt"},  {141, 0, "mg"},
        {142, 0, "other"}, {255, 0, "other"}, {127, 0, "other"}, {126, 0, "be"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(languageByWindowsLanguageId(c.primary, c.sub), c.expected)
            << c.primary << "/" << c.sub;
    }
}

// The whole list of primary numbers, against the table they are taken from.
TEST(KXStringUtilTest, EveryPrimaryLanguageNumber) {
    const char *listed =
        "1 ar 2 bg 3 ca 4 zh 5 cs 6 da 7 de 8 el 9 en 10 es 11 fi 12 fr 13 he 14 hu 15 is 16 it "
        "17 ja 18 ko 19 nl 20 no 21 pl 22 pt 23 rm 24 ro 25 ru 27 sk 28 sq 29 sv 30 th 31 tr "
        "32 ur 33 id 34 uk 35 be 36 sl 37 et 38 lv 39 lt 40 tg 41 fa 42 vi 43 hy 44 az 45 eu "
        "47 mk 50 tn 52 xh 53 zu 54 af 55 ka 56 fo 57 hi 58 mt 59 se 60 ga 62 ms 63 kk 64 ky "
        "65 sw 66 tk 67 uz 68 tt 69 bn 70 pa 71 gu 72 or 73 ta 74 te 75 kn 76 ml 77 as 78 mr "
        "79 sa 80 mn 81 bo 82 cy 83 kh 84 lo 86 gl 87 kok 88 mni 89 sd 90 syr 91 si 93 iu "
        "94 am 95 tzm 96 ks 97 ne 98 fy 99 ps 100 fil 101 dv 104 ha 106 yo 107 quz 108 ns "
        "109 ba 110 lb 111 kl 112 ig 115 ti 120 yi 122 arn 124 moh 126 be 128 ug 129 mi 130 oc "
        "131 co 132 gsw 133 sah 134 qut 135 rw 136 wo 140 prs 141 mg";
    std::map<int, std::string> expected;
    std::istringstream in(listed);
    int number;
    std::string code;
    // Reads number and code in pairs until the text runs out.
    while (in >> number >> code) {
        expected[number] = code;
    }
    // A number listed twice would overwrite its first entry and make the map smaller than the
    // list, so the size is checked before the map is relied on.
    ASSERT_EQ(expected.size(), 117u);
    for (int primary = 0; primary < 256; ++primary) {
        // These two depend on the second number as well, so 0 alone cannot settle them; the table
        // in the test before covers them.
        if (primary == 26 || primary == 46) {
            continue;
        }
        const auto it = expected.find(primary);
        // A number that is not listed, such as 0 or 26's neighbours outside the list, must give
        // "other", so the loop also catches codes answered for numbers that should have none.
        EXPECT_EQ(languageByWindowsLanguageId(primary, 0),
                  it == expected.end() ? std::string("other") : it->second)
            << primary;
    }
}

} // namespace
