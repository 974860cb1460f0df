#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "KXStatisticsBasedMatcher.h"
#include "KXStatisticsGenerator.h"
#include "KXStatisticsXMLReader.h"
#include "LanguageDetector.h"
#include "LanguageList.h"
#include "LanguageTestSupport.h"
#include <sstream>

namespace {

using languagetest::FrameworkDirectoryScope;

unsigned char ourInterface = 3;
unsigned char testInterface() {
    return ourInterface;
}

std::string sampleDirectory() {
    return std::string(QUILLO_TEST_DATA) + "/language";
}

struct Sample {
    std::string file;
    std::string entry;
    std::string language;
    std::set<std::string> encodings; // every one decodes the sample to the same text
};

// samples.tsv (or another manifest of that layout): file, language, the
// encodings that decode the sample to the same text.
std::vector<Sample> samples(const std::string &manifest = sampleDirectory() + "/samples.tsv") {
    std::vector<Sample> result;
    std::ifstream in(manifest);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::stringstream fields(line);
        Sample sample;
        std::string encodings;
        std::getline(fields, sample.file, '\t');
        std::getline(fields, sample.language, '\t');
        std::getline(fields, encodings, '\t');
        sample.entry = sample.file.substr(0, sample.file.find('.'));
        std::stringstream list(encodings);
        std::string name;
        while (std::getline(list, name, ',')) {
            sample.encodings.insert(name);
        }
        result.push_back(sample);
    }
    return result;
}

KXSharedPtr<DetectedLanguage> detect(const std::string &bytes, unsigned char interface) {
    ourInterface = interface;
    LanguageDetector::setInterfaceLanguageFunction(testInterface);
    byteOrderMarkFlag = 0;
    return LanguageDetector().detect(bytes.data(), static_cast<int>(bytes.size()),
                                     LanguageDetector::PatternThreshold);
}

// The converter a book is read with for a detected encoding.
std::string readingEncoding(const std::string &detected) {
    return detected == "US-ASCII" || detected == "ISO-8859-1" ? "WINDOWS-1252" : detected;
}

class LanguageDetectorTest : public ::testing::Test {
protected:
    FrameworkDirectoryScope myScope{languagetest::stagedFrameworkDirectory()};
};

} // namespace

// Held-out text of another kind than the patterns were made from (fortune
// cookies, or manual pages the patterns never saw), twelve samples of every
// language and encoding the detector names, each tried in the order of a
// Chinese, an English and a Russian interface. Per pair and order, the
// encoding must be named right (one that reads the sample to the same text)
// at least as often as the floor below. The confusion table (what the
// English order names) is printed.
//
// After a byte-order mark the detector answers twice: by the mark it
// reports, and by the pair whose pattern matched. The book's encoding step
// takes the mark's encoding whatever pair matched, so that is the answer a
// marked sample is judged by. The pair alone is printed beside it and must
// not fall below what it reaches now.
TEST_F(LanguageDetectorTest, HeldOutTextIsNamedRightAtLeastAsOftenAsToday) {
    const std::vector<Sample> all = samples();
    ASSERT_EQ(all.size(), 324u);
    // entry -> right answers (of twelve) in the Chinese, English and Russian
    // orders: the counts the detector reaches today, so that none may fall.
    // Windows-1257 text is named ISO-8859-13, which reads five of the
    // Lithuanian samples as Windows-1257 does. bench/detect/run and
    // generate.py --evaluate read the table from here.
    const std::map<std::string, std::array<int, 3>> floor = {
        {"zh_GBK", {12, 12, 12}},          {"zh_GB18030", {12, 12, 12}},
        {"zh_BIG5", {12, 12, 12}},         {"de_ISO-8859-1", {12, 12, 12}},
        {"el_ISO-8859-7", {12, 12, 12}},   {"el_WINDOWS-1253", {12, 12, 12}},
        {"en_US-ASCII", {12, 12, 12}},     {"eo_ISO-8859-3", {12, 12, 12}},
        {"cs_IBM852", {12, 12, 12}},       {"cs_ISO-8859-2", {12, 12, 12}},
        {"cs_WINDOWS-1250", {12, 12, 12}}, {"lt_ISO-8859-13", {12, 12, 12}},
        {"lt_WINDOWS-1257", {5, 5, 5}},    {"ru_IBM866", {12, 12, 12}},
        {"ru_ISO-8859-5", {12, 12, 12}},   {"ru_KOI8-R", {12, 12, 12}},
        {"ru_WINDOWS-1251", {12, 12, 12}}, {"ru_MACCYRILLIC", {12, 12, 12}},
        {"uk_IBM855", {12, 12, 12}},       {"uk_KOI8-U", {12, 12, 12}},
        {"zh_UTF-8", {12, 12, 12}},        {"zh_UTF-16BE", {12, 12, 12}},
        {"zh_UTF-16", {12, 12, 12}},       {"vi_UCS-2LE", {12, 12, 12}},
        {"vi_UCS-2BE", {12, 12, 12}},      {"ja_SHIFT_JIS", {12, 12, 12}},
        {"ja_EUC-JP", {12, 12, 12}},
    };
    // Marked pairs whose patterns alone name fewer than all twelve: three
    // classical poems after a little-endian mark clear no pattern.
    const std::map<std::string, int> markedPatterns = {{"zh_UTF-16", 9}};
    struct Score {
        int right[3] = {0, 0, 0};
        int patternRight[3] = {0, 0, 0}; // the pair alone, after a mark
        bool marked = false;
        int languageRight = 0;
        std::map<std::string, int> named;
    };
    const int interfaces[] = {0, 3, 10};
    std::map<std::string, Score> scores;
    std::map<std::string, std::unique_ptr<KXStatisticsBasedMatcher>> matchers;
    std::vector<std::string> entries;
    for (const Sample &sample : all) {
        const std::string bytes = languagetest::readFile(sampleDirectory() + "/" + sample.file);
        ASSERT_GT(bytes.size(), 1000u) << sample.file;
        if (scores.count(sample.entry) == 0) {
            entries.push_back(sample.entry);
        }
        Score &score = scores[sample.entry];
        // The English order through the detector itself; the Chinese and
        // Russian ones by the same rule over the criteria already computed,
        // which keeps the run short.
        KXSharedPtr<DetectedLanguage> english = detect(bytes, 3);
        std::map<std::string, std::int32_t> criteria;
        KXMapBasedStatistics statistics;
        KXStatisticsGenerator("\r\n ").generate(bytes.data(), bytes.size(), 3, statistics);
        const bool marked = byteOrderMarkFlag != 0;
        const std::string markEncoding = byteOrderMarkFlag == 1   ? "UTF-16BE"
                                         : byteOrderMarkFlag == 2 ? "UTF-16"
                                                                  : "UTF-8";
        score.marked = marked;
        for (int k = 0; k < 3; ++k) {
            std::string language = english.isNull() ? "" : english->language;
            std::string encoding = english.isNull() ? "-" : english->encoding;
            if (interfaces[k] != 3) {
                language.clear();
                encoding = "-";
                const unsigned char interface = static_cast<unsigned char>(interfaces[k]);
                for (const std::string &entry :
                     LanguageDetector::entryOrder(marked ? byteOrderMarkFlag : 0, interface)) {
                    if (criteria.count(entry) == 0) {
                        // Each pattern is read once for all the samples.
                        std::unique_ptr<KXStatisticsBasedMatcher> &matcher = matchers[entry];
                        if (!matcher) {
                            matcher = std::make_unique<KXStatisticsBasedMatcher>(
                                languagetest::stagedFrameworkDirectory() +
                                    "/languagePatterns.zip:" + entry,
                                LanguageDetector::entryLanguage(entry, marked));
                        }
                        criteria[entry] = matcher->criterion(statistics);
                    }
                    if (criteria[entry] > LanguageDetector::PatternThreshold) {
                        const KXSharedPtr<DetectedLanguage> pair =
                            LanguageDetector::entryLanguage(entry, marked);
                        language = pair->language;
                        encoding = pair->encoding;
                        break;
                    }
                }
            }
            const bool patternRight =
                encoding != "-" && (sample.encodings.count(encoding) != 0 ||
                                    sample.encodings.count(readingEncoding(encoding)) != 0);
            score.patternRight[k] += patternRight ? 1 : 0;
            const bool right = marked ? sample.encodings.count(markEncoding) != 0 : patternRight;
            score.right[k] += right ? 1 : 0;
            if (interfaces[k] == 3) {
                ++score.named[encoding];
                // After a mark the book's language is "zh" too.
                if ((marked ? std::string("zh") : language) == sample.language) {
                    ++score.languageRight;
                }
            }
        }
    }

    std::ostringstream table;
    table << "pair              zh-order en-order ru-order  language  named (en order)"
             "  [pattern alone after a mark]\n";
    for (const std::string &entry : entries) {
        const Score &score = scores[entry];
        table << entry << std::string(entry.size() < 18 ? 18 - entry.size() : 1, ' ')
              << score.right[0] << "        " << score.right[1] << "        " << score.right[2]
              << "         " << score.languageRight << "        ";
        for (const auto &named : score.named) {
            table << named.first << ":" << named.second << " ";
        }
        if (score.marked) {
            table << " [" << score.patternRight[0] << " " << score.patternRight[1] << " "
                  << score.patternRight[2] << "]";
            const int weakestPattern =
                std::min({score.patternRight[0], score.patternRight[1], score.patternRight[2]});
            const auto floor = markedPatterns.find(entry);
            EXPECT_GE(weakestPattern, floor == markedPatterns.end() ? 12 : floor->second) << entry;
        }
        table << "\n";
        const auto least = floor.find(entry);
        if (least == floor.end()) {
            ADD_FAILURE() << entry << " has no floor";
            continue;
        }
        for (int k = 0; k < 3; ++k) {
            EXPECT_GE(score.right[k], least->second[k]) << entry << " in order " << interfaces[k];
        }
    }
    EXPECT_EQ(floor.size(), entries.size());
    std::cout << table.str();
    // Plain English is never taken for German.
    EXPECT_EQ(scores["en_US-ASCII"].named.count("ISO-8859-1"), 0u);
    EXPECT_EQ(scores["en_US-ASCII"].languageRight, 12);
}

namespace {

TEST_F(LanguageDetectorTest, ByteOrderMarksChooseTheOrderAndStaySet) {
    const std::string utf8 = languagetest::readFile(sampleDirectory() + "/zh_UTF-8.1.txt");
    KXSharedPtr<DetectedLanguage> found = detect(utf8, 9);
    EXPECT_EQ(byteOrderMarkFlag, 3);
    ASSERT_FALSE(found.isNull());
    EXPECT_EQ(found->language, "zh");
    EXPECT_EQ(found->encoding, "UTF-8");

    // A mark settles the encoding only: English after EF BB BF is no
    // Chinese text, and the text after the mark still reads as English.
    const std::string english = languagetest::readFile(sampleDirectory() + "/en_US-ASCII.1.txt");
    found = detect("\xef\xbb\xbf" + english, 3);
    EXPECT_EQ(byteOrderMarkFlag, 3);
    EXPECT_TRUE(found.isNull()) << found->language << " " << found->encoding;
    found = detect(english, 3);
    ASSERT_FALSE(found.isNull());
    EXPECT_EQ(found->language, "en");

    // FE FF before text that matches nothing: no result, the flag stays 1.
    found = detect(std::string("\xfe\xff", 2) + std::string(300, '\x01'), 3);
    EXPECT_TRUE(found.isNull());
    EXPECT_EQ(byteOrderMarkFlag, 1);

    struct Case {
        std::string bytes;
        int flag;
    };
    const std::vector<Case> partial = {{"\xff", 0},
                                       {"\xef\xbb", 0},
                                       {"", 0},
                                       {std::string("\xff\xfe", 2), 2},
                                       {std::string("\xfe\xff", 2), 1},
                                       {"\xef\xbb\xbf", 3}};
    for (const Case &c : partial) {
        detect(c.bytes, 3);
        EXPECT_EQ(byteOrderMarkFlag, c.flag) << c.bytes.size();
    }
    EXPECT_TRUE(detect("", 3).isNull());
}

TEST_F(LanguageDetectorTest, OrdersFollowTheInterfaceLanguage) {
    // The order's size is checked before its first entry is read: a wrong
    // order fails here rather than reading past an empty list.
    const struct {
        int mark;
        int interface;
        std::size_t size;
        const char *first;
    } cases[] = {
        {0, 0, 22, "zh_GBK"},
        {0, 1, 22, "zh_GBK"},
        {0, 2, 22, "de_ISO-8859-1"},
        {0, 3, 22, "de_ISO-8859-1"},
        {0, 4, 22, "de_ISO-8859-1"},
        {0, 5, 22, "de_ISO-8859-1"},
        {0, 6, 22, "de_ISO-8859-1"},
        {0, 7, 22, "de_ISO-8859-1"},
        {0, 8, 22, "de_ISO-8859-1"},
        {0, 11, 22, "de_ISO-8859-1"},
        {0, 10, 22, "ru_WINDOWS-1251"},
        {0, 9, 0, ""},
        {0, 12, 0, ""},
        {0, 255, 0, ""},
        {1, 3, 5, "zh_UTF-16BE"},
        {2, 0, 5, "zh_UTF-16"},
        {3, 10, 5, "zh_UTF-8"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE("mark " + std::to_string(c.mark) + ", interface " +
                     std::to_string(c.interface));
        const std::vector<std::string> &order =
            LanguageDetector::entryOrder(c.mark, static_cast<unsigned char>(c.interface));
        ASSERT_EQ(order.size(), c.size);
        if (c.size == 0) {
            continue;
        }
        // Japanese, which no other pattern knows, is tried before the
        // order of the interface language.
        const std::size_t japanese = c.mark == 0 ? 2 : 0;
        if (japanese != 0) {
            EXPECT_EQ(order[0], "ja_SHIFT_JIS");
            EXPECT_EQ(order[1], "ja_EUC-JP");
        }
        EXPECT_EQ(order[japanese], c.first);
        std::vector<std::string> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
    }
    // The three orders without a mark hold the same twenty-two entries.
    std::vector<std::string> chinese = LanguageDetector::entryOrder(0, 0);
    std::vector<std::string> western = LanguageDetector::entryOrder(0, 3);
    std::vector<std::string> russian = LanguageDetector::entryOrder(0, 10);
    std::sort(chinese.begin(), chinese.end());
    std::sort(western.begin(), western.end());
    std::sort(russian.begin(), russian.end());
    EXPECT_EQ(chinese, western);
    EXPECT_EQ(chinese, russian);
    KXSharedPtr<DetectedLanguage> ucs = LanguageDetector::entryLanguage("vi_UCS-2LE", true);
    EXPECT_EQ(ucs->language, "zh");
    EXPECT_EQ(ucs->encoding, "UCS-2LE");
    KXSharedPtr<DetectedLanguage> koi = LanguageDetector::entryLanguage("ru_KOI8-R", false);
    EXPECT_EQ(koi->language, "ru");
    EXPECT_EQ(koi->encoding, "KOI8-R");
}

TEST_F(LanguageDetectorTest, InterfaceWithoutOrderReadsNoPattern) {
    const std::string russian = languagetest::readFile(sampleDirectory() + "/ru_KOI8-R.1.txt");
    KXStatisticsXMLReader::clearCache();
    EXPECT_TRUE(detect(russian, 9).isNull());
    EXPECT_EQ(byteOrderMarkFlag, 0);
    EXPECT_EQ(KXStatisticsXMLReader::cacheSize(), 0u);
    EXPECT_FALSE(detect(russian, 10).isNull());
    EXPECT_GT(KXStatisticsXMLReader::cacheSize(), 0u);
}

TEST(LanguageDetectorArchiveTest, PatternsComeFromTheConfiguredFrameworkDirectory) {
    const std::string folder = languagetest::makeTempDir();
    FrameworkDirectoryScope scope(folder);
    const std::string russian = languagetest::readFile(sampleDirectory() + "/ru_KOI8-R.1.txt");

    // No archive: nothing, and a mark leaves the flag as it was.
    byteOrderMarkFlag = 0;
    LanguageDetector::setInterfaceLanguageFunction(testInterface);
    ourInterface = 10;
    const std::string marked = "\xff\xfe" + russian;
    EXPECT_TRUE(
        LanguageDetector().detect(marked.data(), static_cast<int>(marked.size()), 0).isNull());
    EXPECT_EQ(byteOrderMarkFlag, 0);

    // A copy of the real archive elsewhere is found through the setting.
    languagetest::writeFile(
        folder + "/languagePatterns.zip",
        languagetest::readFile(languagetest::stagedFrameworkDirectory() + "/languagePatterns.zip"));
    KXSharedPtr<DetectedLanguage> found = detect(russian, 10);
    ASSERT_FALSE(found.isNull());
    EXPECT_EQ(found->language, "ru");
    EXPECT_EQ(found->encoding, "KOI8-R");
    std::system(("rm -rf '" + folder + "'").c_str());
}

TEST(LanguageDetectorArchiveTest, MissingEntriesAndTheThresholdAreNoMatch) {
    const std::string folder = languagetest::makeTempDir();
    FrameworkDirectoryScope scope(folder);
    // Only "ru_KOI8-R" exists, holding exactly the text's own statistics.
    const std::string text = "abcd abcd xyz";
    const std::string pattern =
        "<statistics volume=\"3\" squaresVolume=\"5\" charSequenceSize=\"3\" "
        "size=\"3\"><item sequence=\"0x61 0x62 0x63\" frequency=\"2\"/>"
        "<item sequence=\"0x62 0x63 0x64\" frequency=\"2\"/>"
        "<item sequence=\"0x78 0x79 0x7a\" frequency=\"1\"/></statistics>";
    languagetest::writeFile(folder + "/languagePatterns.zip",
                            languagetest::zipOf({{"ru_KOI8-R", pattern}, {"readme", "x"}}));
    // The stored volumes (3, 5) do not agree with the items (5, 9); only the
    // threshold decides below.
    ourInterface = 3;
    LanguageDetector::setInterfaceLanguageFunction(testInterface);
    KXSharedPtr<DetectedLanguage> found =
        LanguageDetector().detect(text.data(), static_cast<int>(text.size()), -1000000);
    ASSERT_FALSE(found.isNull());
    EXPECT_EQ(found->encoding, "KOI8-R");
    const int score = [&] {
        KXStatisticsGenerator generator("\r\n ");
        KXMapBasedStatistics statistics;
        generator.generate(text.data(), text.size(), 3, statistics);
        KXSharedPtr<DetectedLanguage> info(new DetectedLanguage("ru", "KOI8-R"));
        KXSharedPtr<KXStatisticsBasedMatcher> matcher(
            new KXStatisticsBasedMatcher(LanguageList::patternsArchive() + ":ru_KOI8-R", info));
        EXPECT_FALSE(
            LanguageDetector::matchExceeds(matcher, statistics, matcher->criterion(statistics)));
        EXPECT_TRUE(LanguageDetector::matchExceeds(matcher, statistics,
                                                   matcher->criterion(statistics) - 1));
        return matcher->criterion(statistics);
    }();
    EXPECT_TRUE(
        LanguageDetector().detect(text.data(), static_cast<int>(text.size()), score).isNull());
    std::system(("rm -rf '" + folder + "'").c_str());
}

TEST(LanguageListTest, CodesComeFromEntryNamesWithChineseAlways) {
    const std::string folder = languagetest::makeTempDir();
    {
        FrameworkDirectoryScope scope(folder);
        EXPECT_EQ(LanguageList::patternsArchive(), folder + "/languagePatterns.zip");
        languagetest::writeFile(folder + "/languagePatterns.zip",
                                languagetest::zipOf({{"ru_WINDOWS-1251", "x"},
                                                     {"ru_KOI8-R", "x"},
                                                     {"en_US-ASCII", "x"},
                                                     {"el_ISO-8859-7", "x"},
                                                     {"de_ISO-8859-1", "x"},
                                                     {"readme", "x"}}));
        EXPECT_EQ(LanguageList::languageCodes(),
                  (std::vector<std::string>{"de", "el", "en", "ru", "zh"}));
        // Built once: a changed archive is not seen.
        std::remove((folder + "/languagePatterns.zip").c_str());
        EXPECT_EQ(LanguageList::languageCodes().size(), 5u);
    }
    {
        FrameworkDirectoryScope scope(folder);
        EXPECT_EQ(LanguageList::languageCodes(), (std::vector<std::string>{"zh"}));
    }
    {
        FrameworkDirectoryScope scope(languagetest::stagedFrameworkDirectory());
        EXPECT_EQ(LanguageList::languageCodes(),
                  (std::vector<std::string>{"cs", "de", "el", "en", "eo", "ja", "lt", "ru", "uk",
                                            "vi", "zh"}));
        EXPECT_EQ(LanguageList::languageName("no-such-code"), "????????");
    }
    std::system(("rm -rf '" + folder + "'").c_str());
}

} // namespace

namespace {

// The first held-out sample of every pattern, and texts that match nothing,
// named as the detector named them before patterns were read without the
// XML parser: a faster reading must not change one answer.
TEST_F(LanguageDetectorTest, EverySamplePairKeepsItsAnswer) {
    const std::vector<std::pair<std::string, std::string>> table = {
        {"cs_IBM852", "cs IBM852"},
        {"cs_ISO-8859-2", "cs ISO-8859-2"},
        {"cs_WINDOWS-1250", "cs WINDOWS-1250"},
        {"de_ISO-8859-1", "de ISO-8859-1"},
        {"el_ISO-8859-7", "el ISO-8859-7"},
        {"el_WINDOWS-1253", "el ISO-8859-7"},
        {"en_US-ASCII", "en US-ASCII"},
        {"eo_ISO-8859-3", "eo ISO-8859-3"},
        {"ja_EUC-JP", "ja EUC-JP"},
        {"ja_SHIFT_JIS", "ja SHIFT_JIS"},
        {"lt_ISO-8859-13", "lt ISO-8859-13"},
        {"lt_WINDOWS-1257", "lt ISO-8859-13"},
        {"ru_IBM866", "ru IBM866"},
        {"ru_ISO-8859-5", "ru ISO-8859-5"},
        {"ru_KOI8-R", "ru KOI8-R"},
        {"ru_MACCYRILLIC", "ru MACCYRILLIC"},
        {"ru_WINDOWS-1251", "ru WINDOWS-1251"},
        {"uk_IBM855", "uk IBM855"},
        {"uk_KOI8-U", "uk KOI8-U"},
        {"vi_UCS-2BE", "zh UTF-16BE"},
        {"vi_UCS-2LE", "zh UTF-16"},
        {"zh_BIG5", "zh BIG5"},
        {"zh_GB18030", "zh GB18030"},
        {"zh_GBK", "zh GB18030"},
        {"zh_UTF-16", "zh UTF-16"},
        {"zh_UTF-16BE", "zh UTF-16BE"},
        {"zh_UTF-8", "zh UTF-8"},
    };
    auto answer = [](const KXSharedPtr<DetectedLanguage> &found) {
        return found.isNull() ? std::string("none") : found->language + " " + found->encoding;
    };
    for (const unsigned char interface : {0, 3, 10}) {
        for (const auto &row : table) {
            const std::string sample =
                languagetest::readFile(sampleDirectory() + "/" + row.first + ".1.txt");
            ASSERT_FALSE(sample.empty()) << row.first;
            EXPECT_EQ(answer(detect(sample, interface)), row.second)
                << row.first << " " << static_cast<int>(interface);
        }
        for (const std::string &nothing :
             {std::string("abc"), std::string(), std::string("a"), std::string(500, '\x01')}) {
            EXPECT_EQ(answer(detect(nothing, interface)), "none") << nothing.size();
        }
    }
}

// The held-out table (heldout/, written by heldout/generate.py from the
// held-out sources, other lines than the samples): four texts of every
// Latin and Cyrillic pair the patterns hold, and Ukrainian in windows-1251,
// which no pattern of its own holds and which shares its small letters with
// Mac Cyrillic. In every order each text is named in an encoding that
// reads it as iconv reads it, and in its language; Ukrainian in
// windows-1251 was read as Russian in Mac Cyrillic. The one text the orders
// that try German first take for German, a page of short Czech sayings
// whose few letters outside ASCII German shares, may be so named there.
TEST_F(LanguageDetectorTest, HeldOutTableIsReadRight) {
    const std::vector<Sample> table = samples(sampleDirectory() + "/heldout/heldout.tsv");
    ASSERT_EQ(table.size(), 56u);
    const std::set<std::string> germanFirstMisses = {"cs_IBM852.4.txt", "cs_ISO-8859-2.4.txt",
                                                     "cs_WINDOWS-1250.4.txt"};
    for (const unsigned char interface : {0, 3, 10}) {
        for (const Sample &text : table) {
            const std::string bytes =
                languagetest::readFile(sampleDirectory() + "/heldout/" + text.file);
            ASSERT_FALSE(bytes.empty()) << text.file;
            const KXSharedPtr<DetectedLanguage> found = detect(bytes, interface);
            if (interface != 10 && germanFirstMisses.count(text.file) != 0 && !found.isNull() &&
                found->language == "de") {
                continue;
            }
            ASSERT_FALSE(found.isNull()) << text.file << " " << int(interface);
            EXPECT_TRUE(text.encodings.count(found->encoding) != 0 ||
                        text.encodings.count(readingEncoding(found->encoding)) != 0)
                << text.file << " " << int(interface) << ": " << found->encoding;
            EXPECT_EQ(found->language, text.language) << text.file << " " << int(interface);
        }
    }
}

// A damaged pattern fails only itself: the detection goes on to the next
// entry, and the damaged one is read again by the next detection as the
// cache holds it.
TEST(LanguageDetectorArchiveTest, DamagedPatternsFailOnlyThemselves) {
    const std::string folder = languagetest::makeTempDir();
    FrameworkDirectoryScope scope(folder);
    const std::string shipped = languagetest::stagedFrameworkDirectory() + "/languagePatterns.zip";
    const std::string russianPattern = archivetest::readPath(shipped + ":ru_KOI8-R").bytes;
    const std::string englishPattern = archivetest::readPath(shipped + ":en_US-ASCII").bytes;
    ASSERT_FALSE(russianPattern.empty());
    ASSERT_FALSE(englishPattern.empty());
    // German is no XML at all, Greek a generated pattern cut in an item.
    languagetest::writeFile(folder + "/languagePatterns.zip",
                            languagetest::zipOf({{"de_ISO-8859-1", std::string("\x00\xff<<<\n", 6)},
                                                 {"el_ISO-8859-7", russianPattern.substr(0, 2000)},
                                                 {"en_US-ASCII", englishPattern},
                                                 {"ru_KOI8-R", russianPattern}}));
    const std::string russian = languagetest::readFile(sampleDirectory() + "/ru_KOI8-R.1.txt");
    const std::string english = languagetest::readFile(sampleDirectory() + "/en_US-ASCII.1.txt");
    for (int round = 0; round < 2; ++round) {
        KXSharedPtr<DetectedLanguage> found = detect(english, 3);
        ASSERT_FALSE(found.isNull());
        EXPECT_EQ(found->language + " " + found->encoding, "en US-ASCII");
        found = detect(russian, 3);
        ASSERT_FALSE(found.isNull());
        EXPECT_EQ(found->language + " " + found->encoding, "ru KOI8-R");
        EXPECT_TRUE(detect("abc", 3).isNull());
    }
    std::system(("rm -rf '" + folder + "'").c_str());
}

} // namespace
