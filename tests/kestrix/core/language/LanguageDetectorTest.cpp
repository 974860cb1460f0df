#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>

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
    std::string entry;
    std::string language;
    std::set<std::string> encodings; // every one decodes the sample to the same text
};

std::vector<Sample> samples() {
    std::vector<Sample> result;
    std::ifstream in(sampleDirectory() + "/samples.tsv");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::stringstream fields(line);
        Sample sample;
        std::string encodings;
        std::getline(fields, sample.entry, '\t');
        std::getline(fields, sample.language, '\t');
        std::getline(fields, encodings, '\t');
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
    return LanguageDetector().detect(bytes.data(), static_cast<int>(bytes.size()), 0);
}

class LanguageDetectorTest : public ::testing::Test {
protected:
    FrameworkDirectoryScope myScope{languagetest::stagedFrameworkDirectory()};
};

// Held-back text (never part of the patterns) of every language and encoding
// the detector names, tried with each interface language's order. The first
// pattern above the threshold wins, so some encodings give way to a close
// relative tried before them; those outcomes are listed here.
TEST_F(LanguageDetectorTest, DetectsHeldBackSamplesOfEveryEntry) {
    const std::vector<Sample> all = samples();
    ASSERT_EQ(all.size(), 25u);
    // (sample, interface) -> the pair reported instead of the sample's own.
    const std::map<std::pair<std::string, int>, std::pair<std::string, std::string>> yields = {
        {{"cs_ISO-8859-2", 0}, {"cs", "IBM852"}},
        {{"cs_ISO-8859-2", 3}, {"cs", "IBM852"}},
        {{"cs_ISO-8859-2", 10}, {"cs", "IBM852"}},
        {{"cs_WINDOWS-1250", 0}, {"cs", "IBM852"}},
        {{"cs_WINDOWS-1250", 3}, {"cs", "IBM852"}},
        {{"cs_WINDOWS-1250", 10}, {"cs", "IBM852"}},
        {{"eo_ISO-8859-3", 10}, {"cs", "IBM852"}},
        {{"lt_ISO-8859-13", 0}, {"eo", "ISO-8859-3"}},
        {{"lt_ISO-8859-13", 3}, {"eo", "ISO-8859-3"}},
        {{"lt_WINDOWS-1257", 0}, {"eo", "ISO-8859-3"}},
        {{"lt_WINDOWS-1257", 3}, {"eo", "ISO-8859-3"}},
        {{"lt_WINDOWS-1257", 10}, {"lt", "ISO-8859-13"}},
        {{"ru_MACCYRILLIC", 0}, {"ru", "WINDOWS-1251"}},
        {{"ru_MACCYRILLIC", 3}, {"ru", "WINDOWS-1251"}},
        {{"ru_MACCYRILLIC", 10}, {"ru", "WINDOWS-1251"}},
        {{"uk_KOI8-U", 0}, {"ru", "KOI8-R"}},
        {{"uk_KOI8-U", 3}, {"ru", "KOI8-R"}},
        {{"uk_KOI8-U", 10}, {"ru", "KOI8-R"}},
        // After FF FE or FE FF the UTF-16 patterns come before the UCS-2 ones.
        {{"vi_UCS-2LE", 0}, {"zh", "UTF-16"}},
        {{"vi_UCS-2LE", 3}, {"zh", "UTF-16"}},
        {{"vi_UCS-2LE", 10}, {"zh", "UTF-16"}},
        {{"vi_UCS-2BE", 0}, {"zh", "UTF-16BE"}},
        {{"vi_UCS-2BE", 3}, {"zh", "UTF-16BE"}},
        {{"vi_UCS-2BE", 10}, {"zh", "UTF-16BE"}},
    };
    int exact = 0;
    for (const Sample &sample : all) {
        const std::string bytes =
            languagetest::readFile(sampleDirectory() + "/" + sample.entry + ".txt");
        ASSERT_GT(bytes.size(), 1000u) << sample.entry;
        for (const int interface : {0, 3, 10}) {
            KXSharedPtr<DetectedLanguage> found =
                detect(bytes, static_cast<unsigned char>(interface));
            ASSERT_FALSE(found.isNull()) << sample.entry << " interface " << interface;
            const auto yielded = yields.find({sample.entry, interface});
            if (yielded != yields.end()) {
                EXPECT_EQ(found->language, yielded->second.first)
                    << sample.entry << " " << interface;
                EXPECT_EQ(found->encoding, yielded->second.second)
                    << sample.entry << " " << interface;
                continue;
            }
            EXPECT_EQ(found->language, sample.language) << sample.entry << " " << interface;
            EXPECT_EQ(sample.encodings.count(found->encoding), 1u)
                << sample.entry << " " << interface << " gave " << found->encoding;
            ++exact;
        }
    }
    EXPECT_GE(exact, 50);
}

TEST_F(LanguageDetectorTest, ByteOrderMarksChooseTheOrderAndStaySet) {
    const std::string utf8 = languagetest::readFile(sampleDirectory() + "/zh_UTF-8.txt");
    KXSharedPtr<DetectedLanguage> found = detect(utf8, 9);
    EXPECT_EQ(byteOrderMarkFlag, 3);
    ASSERT_FALSE(found.isNull());
    EXPECT_EQ(found->language, "zh");
    EXPECT_EQ(found->encoding, "UTF-8");

    // A mark settles the encoding only: English after EF BB BF is no
    // Chinese text, and the text after the mark still reads as English.
    const std::string english = languagetest::readFile(sampleDirectory() + "/en_US-ASCII.txt");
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
    EXPECT_EQ(LanguageDetector::entryOrder(0, 10).front(), "ru_WINDOWS-1251");
    const std::vector<std::string> &russian = LanguageDetector::entryOrder(0, 10);
    EXPECT_EQ(std::count(russian.begin(), russian.end(), "ru_WINDOWS-1251"), 1);
    EXPECT_EQ(LanguageDetector::entryOrder(0, 0).front(), "zh_GBK");
    EXPECT_EQ(LanguageDetector::entryOrder(0, 1).front(), "zh_GBK");
    for (const int western : {2, 3, 4, 5, 6, 7, 8, 11}) {
        EXPECT_EQ(LanguageDetector::entryOrder(0, static_cast<unsigned char>(western)).front(),
                  "de_ISO-8859-1");
    }
    for (const int none : {9, 12, 255}) {
        EXPECT_TRUE(LanguageDetector::entryOrder(0, static_cast<unsigned char>(none)).empty());
    }
    for (const int interface : {0, 3, 10}) {
        std::vector<std::string> sorted =
            LanguageDetector::entryOrder(0, static_cast<unsigned char>(interface));
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
        EXPECT_EQ(sorted.size(), 20u);
    }
    EXPECT_EQ(LanguageDetector::entryOrder(2, 0).front(), "zh_UTF-16");
    KXSharedPtr<DetectedLanguage> ucs = LanguageDetector::entryLanguage("vi_UCS-2LE", true);
    EXPECT_EQ(ucs->language, "zh");
    EXPECT_EQ(ucs->encoding, "UCS-2LE");
    KXSharedPtr<DetectedLanguage> koi = LanguageDetector::entryLanguage("ru_KOI8-R", false);
    EXPECT_EQ(koi->language, "ru");
    EXPECT_EQ(koi->encoding, "KOI8-R");
}

TEST_F(LanguageDetectorTest, InterfaceWithoutOrderReadsNoPattern) {
    const std::string russian = languagetest::readFile(sampleDirectory() + "/ru_KOI8-R.txt");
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
    const std::string russian = languagetest::readFile(sampleDirectory() + "/ru_KOI8-R.txt");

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
        EXPECT_EQ(
            LanguageList::languageCodes(),
            (std::vector<std::string>{"cs", "de", "el", "en", "eo", "lt", "ru", "uk", "vi", "zh"}));
        EXPECT_EQ(LanguageList::languageName("no-such-code"), "????????");
    }
    std::system(("rm -rf '" + folder + "'").c_str());
}

} // namespace
