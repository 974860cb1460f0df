#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../../core/filesystem/KXTestFSManager.h"
#include "DeviceRoot.h"
#include "KXDir.h"
#include "KXFile.h"
#include "KXLibrary.h"
#include "KXMemoryInputStream.h"
#include "KXTextHyphenationReader.h"
#include "KXTextHyphenator.h"
#include "KXTextPatternListReader.h"
#include "KXTextTeXHyphenator.h"
#include "KXTextTeXPattern.h"
#include "KXTextTeXPatternLess.h"
#include "KXUnicodeTable.h"
#include "KXUnicodeTableLoader.h"

namespace {

// The word with "-" at every place its mask allows a break.
std::string marked(KXTextHyphenator &hyphenator, const std::string &word) {
    const std::vector<unsigned char> mask = hyphenator.info(word);
    KXUcs4String chars;
    utf8StringToUcs4Vector(chars, word);
    EXPECT_EQ(mask.size(), chars.size() + 1) << word;
    std::string out;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        if (i < mask.size() && mask[i] != 0) {
            out += '-';
        }
        char buffer[4];
        out.append(buffer, ucs4ToUtf8(buffer, chars[i]));
    }
    return out;
}

std::vector<unsigned char> values(const KXTextTeXPattern &pattern) {
    return std::vector<unsigned char>(pattern.values(), pattern.values() + pattern.length() + 1);
}

// Each pattern as its symbols in hexadecimal and its values, in order.
std::vector<std::string> listed(const std::vector<KXTextTeXPattern *> &patterns) {
    std::vector<std::string> out;
    for (const KXTextTeXPattern *pattern : patterns) {
        std::string line;
        for (std::int32_t k = 0; k < pattern->length(); ++k) {
            line += std::to_string(pattern->symbols()[k]) + ' ';
        }
        for (const unsigned char value : values(*pattern)) {
            line += static_cast<char>('0' + value);
        }
        out.push_back(line);
    }
    return out;
}

// The patterns the XML reader takes from a document, in document order.
std::vector<std::string> readByXml(const KXSharedPtr<KXInputStream> &stream) {
    KXTextTeXHyphenator hyphenator;
    KXTextHyphenationReader(hyphenator).readDocument(stream);
    return listed(hyphenator.patterns());
}

// The patterns of the tests' own archive (tests/data/text/hyphenation) or of
// the staged one, behind the framework folder. The character table comes
// along, since the letter test and the lower case need it: it is read here,
// from the test's own folder, so that a case that points the framework
// folder elsewhere before its first word still has it, whichever case ran
// before.
class KXTextHyphenatorTest : public testing::Test {
protected:
    void SetUp() override {
        installTestFSManager();
        mySavedFramework = KXLibrary::FrameworkDirectory;
        std::string pattern = testing::TempDir() + "kxhyphXXXXXX";
        ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
        myFolder = pattern;
        const std::string staged = DeviceRoot::qteShare() + "/kestrix";
        std::filesystem::create_symlink(staged + "/unicode.xml.gz", myFolder + "/unicode.xml.gz");
        std::filesystem::copy_file(std::string(QUILLO_TEST_DATA) +
                                       "/text/hyphenation/hyphenationPatterns.zip",
                                   myFolder + "/hyphenationPatterns.zip");
        useTestPatterns();
        forgetUnicodeTable();
        loadUnicodeTable();
        ASSERT_FALSE(KXUnicodeTable::isEmpty());
        KXTextHyphenator::deleteInstance();
    }
    void TearDown() override {
        KXTextHyphenator::deleteInstance();
        forgetUnicodeTable();
        KXLibrary::FrameworkDirectory = mySavedFramework;
        std::filesystem::remove_all(myFolder);
    }

    void useTestPatterns() { KXLibrary::FrameworkDirectory = myFolder; }
    void useStagedPatterns() {
        KXLibrary::FrameworkDirectory = DeviceRoot::qteShare() + "/kestrix";
    }

    static KXTextTeXHyphenator &hyphenator() {
        return dynamic_cast<KXTextTeXHyphenator &>(KXTextHyphenator::instance());
    }

    std::string myFolder;
    std::string mySavedFramework;
};

TEST(KXTextTeXPatternTest, DigitsAreValuesBetweenTheSymbols) {
    const struct {
        std::string text;
        KXUcs4String symbols;
        std::vector<unsigned char> values;
    } cases[] = {
        {"a1b2c", {'a', 'b', 'c'}, {0, 1, 2, 0}},
        {" ab1c", {' ', 'a', 'b', 'c'}, {0, 0, 0, 1, 0}},
        {"4ab5", {'a', 'b'}, {4, 0, 5}},
        // A later digit at one place replaces an earlier one.
        {"a12b", {'a', 'b'}, {0, 2, 0}},
        {"\xC3\xA4"
         "3"
         "\xC3\xB6",
         {0xE4, 0xF6},
         {0, 3, 0}},
        {"7", {}, {7}},
    };
    for (const auto &c : cases) {
        std::unique_ptr<KXTextTeXPattern> pattern(KXTextTeXPattern::fromText(c.text));
        EXPECT_EQ(KXUcs4String(pattern->symbols(), pattern->symbols() + pattern->length()),
                  c.symbols)
            << c.text;
        EXPECT_EQ(values(*pattern), c.values) << c.text;
    }
}

TEST(KXTextTeXPatternTest, ApplyToRaisesOnlyLowerValues) {
    std::unique_ptr<KXTextTeXPattern> pattern(KXTextTeXPattern::fromText("1a4b2"));
    std::vector<unsigned char> target = {0, 5, 1, 9};
    pattern->applyTo(target.data());
    EXPECT_EQ(target, (std::vector<unsigned char>{1, 5, 2, 9}));
}

TEST(KXTextTeXPatternTest, OrderIsBySymbolsThenLength) {
    const KXUcs4Char ab[] = {'a', 'b'};
    const KXUcs4Char abc[] = {'a', 'b', 'c'};
    const KXUcs4Char b[] = {'b'};
    const KXUcs4Char high[] = {0xFFFF};
    const KXUcs4Char wide[] = {0x80000000u};
    const struct {
        KXTextTeXPattern first;
        KXTextTeXPattern second;
        bool less;
    } cases[] = {
        {{ab, 2}, {abc, 3}, true},    {{abc, 3}, {ab, 2}, false}, {{b, 1}, {abc, 3}, false},
        {{abc, 3}, {b, 1}, true},     {{ab, 2}, {ab, 2}, false},  {{ab, 0}, {ab, 1}, true},
        {{high, 1}, {wide, 1}, true}, {{wide, 1}, {b, 1}, false},
    };
    const KXTextTeXPatternLess less;
    for (const auto &c : cases) {
        EXPECT_EQ(less(&c.first, &c.second), c.less)
            << c.first.length() << " " << c.second.length();
    }
}

TEST_F(KXTextHyphenatorTest, OnePatternGivesOneBreak) {
    KXTextHyphenator &h = KXTextHyphenator::instance();
    h.load("test");
    EXPECT_EQ(h.language(), "test");
    EXPECT_EQ(h.info("abcd"), (std::vector<unsigned char>{0, 0, 1, 0, 0}));
    // Three characters are never broken.
    EXPECT_EQ(h.info("abc"), (std::vector<unsigned char>{0, 0, 0, 0}));
    // The word is matched in lower case; the pattern is anchored at the
    // word's start.
    EXPECT_EQ(marked(h, "ABCDE"), "AB-CDE");
    EXPECT_EQ(marked(h, "xabcd"), "xabcd");
    EXPECT_EQ(marked(h, ""), "");
}

TEST_F(KXTextHyphenatorTest, HyphenMinusBreaksWithoutPatterns) {
    KXTextHyphenator &h = KXTextHyphenator::instance();
    h.load("none");
    EXPECT_EQ(hyphenator().patternCount(), 0u);
    const struct {
        std::string word;
        std::string want;
    } cases[] = {
        {"well-known", "well--known"},
        {"x-ray", "x-ray"},
        {"ab-cd", "ab--cd"},
        // Two characters must follow the hyphen, and two letters precede it.
        {"abc-d", "abc-d"},
        {"a1-cd", "a1-cd"},
        {"ab-c1", "ab-c1"},
        {"so--called", "so----called"},
        {"hyphenation", "hyphenation"},
        {"a-b", "a-b"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(marked(h, c.word), c.want);
    }
}

TEST_F(KXTextHyphenatorTest, NonLettersForbidTheBreaksAroundThem) {
    KXTextHyphenator &h = KXTextHyphenator::instance();
    h.load("all");
    const struct {
        std::string word;
        std::string want;
    } cases[] = {
        {"aaaaaaaaa", "aa-a-a-a-a-a-aa"},
        // A digit at index d forbids the breaks before d - 1 to d + 2.
        {"aaaa1aaaa", "aa-aa1aa-aa"},
        {"aaaaaaaa7", "aa-a-a-a-a-aa7"},
        {"aaaaa.", "aa-a-aa."},
        {"aa aaaaa", "aa aa-a-aa"},
        // The apostrophe and the caret are letters that stand in the codes
        // as themselves: a1a matches neither side of them.
        {"aa'aaaa", "aa'a-a-aa"},
        {"aaa^aaa", "aa-a^a-aa"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(marked(h, c.word), c.want);
    }
}

// Plain ASCII is told letter or not, and lower-cased, as the character
// table tells it, without the table: every ASCII character after "abc"
// allows the break the pattern " ab1c" gives before the c only when it is
// a letter, and in place of that c only when it lower-cases to c.
TEST_F(KXTextHyphenatorTest, AsciiIsHyphenatedAsTheCharacterTableTellsWithoutIt) {
    KXTextHyphenator &h = KXTextHyphenator::instance();
    h.load("test");
    std::vector<std::string> afterC;
    std::vector<std::string> asC;
    std::vector<std::string> wantAfterC;
    std::vector<std::string> wantAsC;
    for (KXUcs4Char ch = 1; ch < 0x80; ++ch) {
        const bool letter = ch == '^' || ch == '\'' || isLetterChar(ch);
        afterC.push_back(std::string("abc") + static_cast<char>(ch));
        wantAfterC.push_back(letter ? "ab-" + afterC.back().substr(2) : afterC.back());
        asC.push_back(std::string("AB") + static_cast<char>(ch) + "d");
        wantAsC.push_back(charToLowerCase(ch) == 'c' ? "AB-" + asC.back().substr(2) : asC.back());
    }
    forgetUnicodeTable();
    for (std::size_t i = 0; i < afterC.size(); ++i) {
        EXPECT_EQ(marked(h, afterC[i]), wantAfterC[i]);
        EXPECT_EQ(marked(h, asC[i]), wantAsC[i]);
    }
    EXPECT_TRUE(KXUnicodeTable::isEmpty());
    // A word beyond ASCII still loads it.
    EXPECT_EQ(marked(h, "ABCD\xC3\xA9"), "AB-CD\xC3\xA9");
    EXPECT_FALSE(KXUnicodeTable::isEmpty());
}

TEST_F(KXTextHyphenatorTest, ReadsPatternsAtAnyDepthAndKeepsThoseBeforeAnError) {
    const struct {
        std::string language;
        std::size_t count;
    } cases[] = {{"nested", 2}, {"broken", 2}, {"test", 1}, {"ru", 1}, {"missing", 0}};
    for (const auto &c : cases) {
        hyphenator().load(c.language);
        EXPECT_EQ(hyphenator().patternCount(), c.count) << c.language;
    }
    hyphenator().load("nested");
    EXPECT_EQ(marked(hyphenator(), "xyxypqpq"), "xyx-yp-qpq");
    EXPECT_EQ(marked(hyphenator(), "kkkkkk"), "kkkkkk");
    hyphenator().load("ru");
    EXPECT_EQ(marked(hyphenator(), "ЖЖЖЖЖ"), "ЖЖ-Ж-ЖЖ");
}

// A run of text without spaces is one word however long: matching stops
// for a start once no pattern can follow, instead of trying every length.
TEST_F(KXTextHyphenatorTest, LongWordsCostLinearTime) {
    hyphenator().load("all");
    const std::size_t n = 200000;
    const std::vector<unsigned char> digits = hyphenator().info(std::string(n, '7'));
    EXPECT_EQ(digits, std::vector<unsigned char>(n + 1, 0));
    const std::vector<unsigned char> letters = hyphenator().info(std::string(n, 'a'));
    std::vector<unsigned char> want(n + 1, 1);
    want[0] = want[1] = want[n - 1] = want[n] = 0;
    EXPECT_EQ(letters, want);
}

TEST_F(KXTextHyphenatorTest, OfEqualPatternsTheFirstCounts) {
    hyphenator().load("dup");
    EXPECT_EQ(hyphenator().patternCount(), 2u);
    EXPECT_EQ(marked(hyphenator(), "abcd"), "ab-cd");
    // Equal patterns that a longer one extends: the search goes on past
    // them to it, whatever the word's next letter.
    KXTextTeXHyphenator h;
    h.readPatterns(KXSharedPtr<KXInputStream>(new KXMemoryInputStream(
        "<p><pattern>c1d</pattern><pattern>c2d</pattern><pattern>cd1e</pattern></p>")));
    EXPECT_EQ(h.patternCount(), 3u);
    EXPECT_EQ(marked(h, "abcdef"), "abc-d-ef");
    EXPECT_EQ(marked(h, "abcdab"), "abc-dab");
}

TEST_F(KXTextHyphenatorTest, TheSameLanguageIsReadOnce) {
    KXTextHyphenator &h = KXTextHyphenator::instance();
    h.load("test");
    ASSERT_EQ(hyphenator().patternCount(), 1u);
    h.unload();
    EXPECT_EQ(h.language(), "test");
    // Not read again: unloaded patterns stay unloaded.
    h.load("test");
    EXPECT_EQ(hyphenator().patternCount(), 0u);
    EXPECT_EQ(marked(h, "abcd"), "abcd");
    h.load("all");
    h.load("test");
    EXPECT_EQ(hyphenator().patternCount(), 1u);
    EXPECT_EQ(marked(h, "abcd"), "ab-cd");

    KXTextHyphenator::deleteInstance();
    EXPECT_EQ(KXTextHyphenator::instance().language(), "");
    EXPECT_EQ(hyphenator().patternCount(), 0u);
}

// A book laid out without hyphenation never waits for its patterns: they
// are read when a word is first hyphenated, from the files the load named.
TEST_F(KXTextHyphenatorTest, PatternsAreReadWhenAWordFirstNeedsThem) {
    const std::string archive = myFolder + "/hyphenationPatterns.zip";
    std::filesystem::rename(archive, archive + ".away");
    KXTextHyphenator &h = KXTextHyphenator::instance();
    h.load("test");
    EXPECT_EQ(h.language(), "test");
    std::filesystem::rename(archive + ".away", archive);
    KXLibrary::FrameworkDirectory = "/nonexistent";
    EXPECT_EQ(marked(h, "abcd"), "ab-cd");
    EXPECT_EQ(hyphenator().patternCount(), 1u);
    // A load that is dropped again reads nothing later.
    useTestPatterns();
    h.load("all");
    h.unload();
    EXPECT_EQ(hyphenator().patternCount(), 0u);
    EXPECT_EQ(marked(h, "aaaaaaaaa"), "aaaaaaaaa");
}

// The language code comes from the book: only letters with an optional
// region or script become part of the member's name; anything else loads
// nothing, even when the path it would make names a member.
TEST_F(KXTextHyphenatorTest, OnlyWellFormedLanguageCodesNameAMember) {
    const struct {
        std::string language;
        bool valid;
    } cases[] = {
        {"en", true},
        {"test", true},
        {"en-GB", true},
        {"pt_BR", true},
        {"sr-Latn", true},
        {"es-419", true},
        {"tes/../test", false},
        {"../test", false},
        {"", false},
        {"e", false},
        {"en-", false},
        {"en-G", false},
        {"en-GB-x", false},
        {"en:x", false},
        {"test.pattern", false},
        {"en GB", false},
        {"ru\xD0\xB6", false},
        {"abcdefghi", false},
        {std::string("te\0st", 5), false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(KXTextTeXHyphenator::isValidLanguageCode(c.language), c.valid) << c.language;
    }
    hyphenator().load("tes/../test");
    EXPECT_EQ(hyphenator().language(), "tes/../test");
    EXPECT_EQ(hyphenator().patternCount(), 0u);
    EXPECT_EQ(marked(hyphenator(), "abcd"), "abcd");
    hyphenator().load("test");
    EXPECT_EQ(hyphenator().patternCount(), 1u);
}

TEST_F(KXTextHyphenatorTest, PatternsFromAStream) {
    KXTextTeXHyphenator h;
    h.readPatterns(KXSharedPtr<KXInputStream>(
        new KXMemoryInputStream("<p><pattern>b1b</pattern><pattern> a1a</pattern></p>")));
    EXPECT_EQ(h.patternCount(), 2u);
    EXPECT_EQ(marked(h, "aabbbb"), "aab-b-bb");
    h.readPatterns(KXSharedPtr<KXInputStream>(new KXMemoryInputStream("not xml")));
    EXPECT_EQ(h.patternCount(), 0u);
    EXPECT_EQ(h.language(), "");
}

// The matching, with its shortcuts, raises the values a search of every
// key through the whole sorted vector raises, for English and Russian,
// over words made of each one's own patterns: each word meets many
// patterns. Some words have a letter changed or end in one no pattern
// has, so that a search stops in the middle of a run, at either end of the
// vector, or past the last letter of a word. The English patterns come a
// third time with 300 of ideographs among them: more symbols than a byte
// each can number, so that they are held as their codes.
TEST_F(KXTextHyphenatorTest, MatchingFindsWhatASearchOfEveryKeyFinds) {
    useStagedPatterns();
    const KXTextTeXPatternLess less;
    const KXSharedPtr<KXInputStream> member =
        KXFile(KXTextTeXHyphenator::patternFilePath("en")).openInputStream();
    ASSERT_TRUE(member->open());
    std::string english(member->openedSize(), '\0');
    ASSERT_EQ(member->read(&english[0], english.size()), english.size());
    member->close();
    const std::size_t tail = english.rfind("</");
    ASSERT_NE(tail, std::string::npos);
    std::string ideographs;
    for (KXUcs4Char code = 0x4E00; code < 0x4E00 + 300; ++code) {
        char utf8[8] = {};
        ucs4ToUtf8(utf8, code);
        ideographs += std::string("<pattern>") + utf8 + "1e" + utf8 + "2</pattern>";
    }
    english.insert(tail, ideographs);
    KXTextTeXHyphenator wide;
    wide.readPatterns(KXSharedPtr<KXInputStream>(new KXMemoryInputStream(english)));
    hyphenator().load("en");
    ASSERT_EQ(wide.patternCount(), hyphenator().patternCount() + 300);
    for (const std::string language : {"en", "ru", "en and ideographs"}) {
        KXTextTeXHyphenator &h = language.size() == 2 ? hyphenator() : wide;
        if (language.size() == 2) {
            h.load(language);
        }
        const std::vector<KXTextTeXPattern *> &patterns = h.patterns();
        ASSERT_GT(patterns.size(), 1000u) << language;
        std::vector<KXUcs4String> pieces;
        KXUcs4String letters;
        for (const KXTextTeXPattern *pattern : patterns) {
            KXUcs4String piece(pattern->symbols(), pattern->symbols() + pattern->length());
            piece.erase(std::remove(piece.begin(), piece.end(), ' '), piece.end());
            if (!piece.empty()) {
                pieces.push_back(piece);
                letters.insert(letters.end(), piece.begin(), piece.end());
            }
        }
        std::sort(letters.begin(), letters.end());
        letters.erase(std::unique(letters.begin(), letters.end()), letters.end());
        // Below and above every symbol of the patterns.
        letters.push_back(1);
        letters.push_back(0x10FFFF);
        int differences = 0;
        for (std::size_t w = 0; w < 3000; ++w) {
            KXUcs4String codes;
            if (w % 2 == 0) {
                codes.push_back(' ');
            }
            for (std::size_t k = 0; k < 1 + w % 5; ++k) {
                const KXUcs4String &piece = pieces[(w * 7919 + k * 104729) % pieces.size()];
                codes.insert(codes.end(), piece.begin(), piece.end());
            }
            if (w % 3 == 1) {
                codes[(w * 31) % codes.size()] = letters[(w * 13) % letters.size()];
            }
            if (w % 7 == 2) {
                codes.push_back(letters[(w * 17) % letters.size()]);
            }
            if (w % 2 == 0) {
                codes.push_back(' ');
            }
            const int m = static_cast<int>(codes.size());
            std::vector<unsigned char> values(m + 1, 0);
            for (int start = 0; start + 2 < m; ++start) {
                for (int j = 1; j <= m - start; ++j) {
                    const KXTextTeXPattern key(codes.data() + start, j);
                    const auto found =
                        std::lower_bound(patterns.begin(), patterns.end(), &key, less);
                    if (found != patterns.end() && !less(&key, *found)) {
                        (*found)->applyTo(values.data() + start);
                    }
                }
            }
            std::vector<unsigned char> want(m > 0 ? m - 1 : 0);
            for (int i = 0; i + 1 < m; ++i) {
                want[i] = values[i + 1] & 1;
            }
            std::vector<unsigned char> mask(want.size(), 9);
            h.hyphenate(codes.data(), mask.data(), m);
            differences += mask != want ? 1 : 0;
        }
        EXPECT_EQ(differences, 0) << language;
    }
}

TEST_F(KXTextHyphenatorTest, StagedPatternsOfRealLanguages) {
    useStagedPatterns();
    KXTextHyphenator &h = KXTextHyphenator::instance();
    const struct {
        std::string language;
        std::string word;
        std::string want;
    } cases[] = {
        {"en", "hyphenation", "hy-phen-ation"},
        // The last word of a paragraph keeps its full stop; it forbids no
        // break that the two-letter rule allows.
        {"en", "paragraph.", "para-graph."},
        {"en", "Computer", "Com-put-er"},
        // Capitals break as their small letters do, the last one too.
        {"en", "zoology", "zo-ol-o-gy"},
        {"en", "Zoology", "Zo-ol-o-gy"},
        {"en", "ZOOLOGY", "ZO-OL-O-GY"},
        {"en", "Yesterday", "Yes-ter-day"},
        {"en", "don't", "don't"},
        {"en", "hyphenation2", "hy-phen-ation2"},
        {"en", "hyph3nation", "hyph3na-tion"},
        {"de", "Silbentrennung", "Sil-ben-tren-nung"},
        {"ru", "электричество", "элек-три-че-ство"},
        {"fr", "bibliothèque", "bi-blio-thèque"},
        {"fr", "aujourd'hui", "au-jour-d'hui"},
        // Regional codes without a member of their own fall back to the
        // language; those with one keep it.
        {"en-US", "hyphenation", "hy-phen-ation"},
        {"de_DE", "Silbentrennung", "Sil-ben-tren-nung"},
        {"en_GB", "hyphenation", "hy-phen-a-tion"},
    };
    for (const auto &c : cases) {
        h.load(c.language);
        EXPECT_EQ(marked(h, c.word), c.want) << c.language;
    }
}

// Every shipped member is in the plain form, and read without the XML
// parser it gives the patterns the parser gives, one for one, in order.
TEST_F(KXTextHyphenatorTest, ShippedPatternsReadWithoutTheParserAsWithIt) {
    const std::string archive = DeviceRoot::qteShare() + "/kestrix/hyphenationPatterns.zip";
    std::vector<std::string> members;
    KXFile(archive).openDirectory()->collectFiles(members, false);
    ASSERT_GT(members.size(), 40u);
    for (const std::string &member : members) {
        const KXSharedPtr<KXInputStream> stream = KXFile(archive + ":" + member).openInputStream();
        ASSERT_TRUE(stream->open()) << member;
        std::string document(stream->openedSize(), '\0');
        ASSERT_EQ(stream->read(&document[0], document.size()), document.size()) << member;
        KXTextTeXHyphenator plain;
        ASSERT_TRUE(KXTextPatternListReader::read(document, plain)) << member;
        const std::vector<std::string> want = readByXml(stream);
        ASSERT_FALSE(want.empty()) << member;
        EXPECT_EQ(listed(plain.patterns()), want) << member;
        // Already in search order, each pattern once: read, they need no sort.
        const std::vector<KXTextTeXPattern *> &read = plain.patterns();
        const auto unordered = std::adjacent_find(
            read.begin(), read.end(), [](const KXTextTeXPattern *a, const KXTextTeXPattern *b) {
                return !KXTextTeXPatternLess()(a, b);
            });
        EXPECT_TRUE(unordered == read.end())
            << member << ": " << listed({*unordered, *(unordered + 1)})[0];
    }
}

// A pattern member is read whole, once and without the parser (which would
// open it again), whatever size its stream tells at its opening: none,
// less or more than it holds, or more than any member.
TEST_F(KXTextHyphenatorTest, PatternsOfAStreamOfAnyToldSize) {
    struct ToldSizeStream : KXMemoryInputStream {
        ToldSizeStream(const std::string &data, std::size_t told)
            : KXMemoryInputStream(data), myTold(told) {}
        std::size_t openedSize() const override { return isOpen() ? myTold : 0; }
        const std::size_t myTold;
    };
    const std::string archive = DeviceRoot::qteShare() + "/kestrix/hyphenationPatterns.zip";
    const KXSharedPtr<KXInputStream> member = KXFile(archive + ":en.pattern").openInputStream();
    ASSERT_TRUE(member->open());
    std::string document(member->openedSize(), '\0');
    ASSERT_EQ(member->read(&document[0], document.size()), document.size());
    member->close();
    KXTextTeXHyphenator exact;
    exact.readPatterns(KXSharedPtr<KXInputStream>(new KXMemoryInputStream(document)));
    ASSERT_GT(exact.patternCount(), 5000u);
    const std::vector<std::string> want = listed(exact.patterns());
    for (const std::size_t told :
         {std::size_t(0), std::size_t(100), document.size() / 3, document.size() - 1,
          document.size() + 4096, std::size_t(1) << 40}) {
        KXTextTeXHyphenator read;
        ToldSizeStream *stream = new ToldSizeStream(document, told);
        const KXSharedPtr<KXInputStream> held(stream);
        read.readPatterns(held);
        EXPECT_EQ(listed(read.patterns()), want) << told;
        EXPECT_EQ(stream->openCount(), 1) << told;
    }
}

// A document outside the plain form is read by the XML parser, with its
// results: the plain reader takes only what it reads exactly as the parser.
TEST_F(KXTextHyphenatorTest, DocumentsOutsideThePlainFormGoToTheParser) {
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<patterns>\n";
    const std::string tail = "</patterns>\n";
    const struct {
        std::string body;
        bool plain;
    } cases[] = {
        {"<pattern> a1b</pattern>\n<pattern>2c3</pattern>\n", true},
        {"", true},
        {"<pattern></pattern>\n<pattern>7</pattern>\n<pattern>a12b</pattern>\n", true},
        {"<pattern>\xC3\xA4"
         "3\xC3\xB6\xE0\xA4\x95"
         "1</pattern>\n",
         true},
        // Beyond U+FFFF the engine's decoding differs from the parser's.
        {"<pattern>a1b</pattern>\n<pattern>\xF0\x9F\x98\x80"
         "1</pattern>\n",
         false},
        {"<pattern>a1b</pattern>\r\n", false},
        {"<pattern>a&amp;1b</pattern>\n", false},
        {"<pattern>a&#49;b</pattern>\n", false},
        {"<!-- note -->\n<pattern>a1b</pattern>\n", false},
        {"<pattern>a<b/>1c</pattern>\n", false},
        {"<pattern>a1b</pattern><pattern>c1d</pattern>\n", false},
        {"<pattern >a1b</pattern>\n", false},
        {"<pattern>a1b\n</pattern>\n", false},
        {"<pattern>a\t1b</pattern>\n", false},
        {"<pattern>a1b</pattern>\n<other>c1d</other>\n", false},
        // Bytes the parser refuses: it keeps what came before them.
        {"<pattern>a1b</pattern>\n<pattern>c\x01"
         "1d</pattern>\n",
         false},
        {"<pattern>a1b</pattern>\n<pattern>c\xC3(1d</pattern>\n", false},
        {"<pattern>a1b</pattern>\n<pattern>c\xC0\xAF"
         "1d</pattern>\n",
         false},
        {"<pattern>a1b</pattern>\n<pattern>c\xED\xA0\x80"
         "1d</pattern>\n",
         false},
        {"<pattern>a1b</pattern>\n<pattern>c\xEF\xBF\xBE"
         "1d</pattern>\n",
         false},
        {"<pattern>a1b</pattern>\n<pattern>c\xC3", false},
        {"<pattern>a1b</pattern>\n<pattern>c1d", false},
    };
    for (const auto &c : cases) {
        const std::string document = head + c.body + tail;
        KXTextTeXHyphenator plain;
        EXPECT_EQ(KXTextPatternListReader::read(document, plain), c.plain) << c.body;
        const std::vector<std::string> want =
            readByXml(KXSharedPtr<KXInputStream>(new KXMemoryInputStream(document)));
        if (c.plain) {
            EXPECT_EQ(listed(plain.patterns()), want) << c.body;
        } else {
            EXPECT_EQ(plain.patternCount(), 0u) << c.body;
        }
        // Through the hyphenator, which sorts what it read.
        KXTextTeXHyphenator read;
        read.readPatterns(KXSharedPtr<KXInputStream>(new KXMemoryInputStream(document)));
        std::vector<KXTextTeXPattern *> sorted;
        KXTextTeXHyphenator xml;
        KXTextHyphenationReader(xml).readDocument(
            KXSharedPtr<KXInputStream>(new KXMemoryInputStream(document)));
        sorted = xml.patterns();
        std::stable_sort(sorted.begin(), sorted.end(), KXTextTeXPatternLess());
        EXPECT_EQ(listed(read.patterns()), listed(sorted)) << c.body;
    }
    // Text after the document's end, or a different declaration.
    for (const std::string &document :
         {head + tail + "x", head + tail.substr(0, tail.size() - 1), "<patterns>\n" + tail,
          "<?xml version='1.0' encoding='UTF-8'?>\n<patterns>\n" + tail}) {
        KXTextTeXHyphenator plain;
        EXPECT_FALSE(KXTextPatternListReader::read(document, plain)) << document;
    }
}

} // namespace
