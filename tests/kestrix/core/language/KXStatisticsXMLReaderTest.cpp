#include <gtest/gtest.h>

#include "KXStatisticsBasedMatcher.h"
#include "KXStatisticsGenerator.h"
#include "KXStatisticsXMLReader.h"
#include "LanguageTestSupport.h"

namespace {

using languagetest::FrameworkDirectoryScope;

std::string item(const std::string &sequence, const std::string &frequency) {
    return "<item sequence=\"" + sequence + "\" frequency=\"" + frequency + "\"/>";
}

class KXStatisticsXMLReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        myFolder = languagetest::makeTempDir();
        ASSERT_FALSE(myFolder.empty());
        myScope.reset(new FrameworkDirectoryScope(myFolder));
    }
    void TearDown() override {
        myScope.reset();
        std::system(("rm -rf '" + myFolder + "'").c_str());
    }

    std::string archiveWith(const std::vector<std::pair<std::string, std::string>> &entries) {
        const std::string path = myFolder + "/languagePatterns.zip";
        languagetest::writeFile(path, languagetest::zipOf(entries));
        return path;
    }

    std::string myFolder;
    std::unique_ptr<FrameworkDirectoryScope> myScope;
};

std::vector<std::pair<std::string, std::uint32_t>>
statisticsXMLReaderItems(const KXStatistics &statistics) {
    std::vector<std::pair<std::string, std::uint32_t>> result;
    KXSharedPtr<KXStatisticsItem> it = statistics.begin();
    KXSharedPtr<KXStatisticsItem> end = statistics.end();
    for (; *it != *end; it->next()) {
        const KXCharSequence sequence = it->sequence();
        result.emplace_back(std::string(sequence.data(), static_cast<std::size_t>(sequence.size())),
                            it->frequency());
    }
    return result;
}

TEST_F(KXStatisticsXMLReaderTest, ReadsHeaderAndItemsWithTheDocumentedRules) {
    const std::string document =
        "<?xml version=\"1.0\"?><statistics volume=\" 70010\" squaresVolume=\"+99x\" "
        "charSequenceSize=\"3\" size=\"3\">" +
        item("0x20 0x61 0xd0", "70000") + "<item sequence=\"0x61 0x62 0x63\"/>" +
        item("0x61 0x62 0x64", "6") + item("0x61 0x62 0x65", "4") + item("0x61 0x62 0x66", "1") +
        "</statistics>";
    const std::string archive = archiveWith({{"xx_TEST", document}});
    KXStatisticsXMLReader reader;
    KXSharedPtr<KXArrayBasedStatistics> statistics = reader.readStatistics(archive + ":xx_TEST");
    ASSERT_FALSE(statistics.isNull());
    EXPECT_EQ(statistics->volume(), 70010u);
    EXPECT_EQ(statistics->squaresVolume(), 99u);
    EXPECT_EQ(statistics->capacity(), 3u);
    // The item without a frequency is passed over; the one past "size" is dropped.
    const std::vector<std::pair<std::string, std::uint32_t>> expected = {
        {std::string("\x20\x61\xd0", 3), 4464}, {"abd", 6}, {"abe", 4}};
    EXPECT_EQ(statisticsXMLReaderItems(*statistics), expected);
}

TEST_F(KXStatisticsXMLReaderTest, CachesByFileNameAndNeverRereads) {
    const std::string document = "<statistics volume=\"1\" squaresVolume=\"1\" "
                                 "charSequenceSize=\"3\" size=\"1\">" +
                                 item("0x61 0x62 0x63", "1") + "</statistics>";
    const std::string archive = archiveWith({{"xx_A", document}, {"xx_EMPTY", "<other/>"}});
    KXSharedPtr<KXArrayBasedStatistics> first =
        KXStatisticsXMLReader().readStatistics(archive + ":xx_A");
    ASSERT_FALSE(first.isNull());
    // Gone from disk: the second reading must come from the cache.
    std::remove(archive.c_str());
    KXSharedPtr<KXArrayBasedStatistics> second =
        KXStatisticsXMLReader().readStatistics(archive + ":xx_A");
    EXPECT_EQ(first.get(), second.get());

    // Two matchers over one name share one statistics object.
    KXSharedPtr<DetectedLanguage> info(new DetectedLanguage("xx", "A"));
    KXStatisticsBasedMatcher one(archive + ":xx_A", info);
    KXStatisticsBasedMatcher two(archive + ":xx_A", info);
    EXPECT_EQ(one.patternStatistics().get(), two.patternStatistics().get());
    EXPECT_EQ(one.info().get(), info.get());
    EXPECT_EQ(one.info()->language, "xx");
}

TEST_F(KXStatisticsXMLReaderTest, MissingEntriesAreNotCachedButEmptyDocumentsAre) {
    const std::string archive = myFolder + "/languagePatterns.zip";
    EXPECT_TRUE(KXStatisticsXMLReader().readStatistics(archive + ":xx_A").isNull());
    const std::string document = "<statistics volume=\"1\" squaresVolume=\"1\" "
                                 "charSequenceSize=\"3\" size=\"1\">" +
                                 item("0x61 0x62 0x63", "1") + "</statistics>";
    archiveWith({{"xx_A", document}, {"xx_NONE", "<nothing/>"}});
    // Not cached the first time, so now it is found.
    EXPECT_FALSE(KXStatisticsXMLReader().readStatistics(archive + ":xx_A").isNull());
    EXPECT_TRUE(KXStatisticsXMLReader().readStatistics(archive + ":xx_NONE").isNull());
}

TEST_F(KXStatisticsXMLReaderTest, DamagedAndOddDocumentsKeepWhatWasRead) {
    const std::string header = "<statistics volume=\"3\" squaresVolume=\"5\" "
                               "charSequenceSize=\"3\" size=\"5\">";
    const std::string secondHeader = "<statistics volume=\"1\" squaresVolume=\"1\" "
                                     "charSequenceSize=\"3\" size=\"2\">";
    const std::string archive = archiveWith({
        {"xx_BROKEN", header + item("0x61 0x62 0x63", "1") + "<item sequence=<<<"},
        {"xx_TWICE", header + item("0x61 0x62 0x63", "1") + secondHeader +
                         item("0x78 0x79 0x7a", "2") + "</statistics></statistics>"},
        {"xx_EARLY", item("0x61 0x62 0x63", "1")},
        {"xx_HUGE", "<statistics volume=\"-1\" squaresVolume=\"99999999999999999999999\" "
                    "charSequenceSize=\"99\" size=\"4294967295\">" +
                        item("0x61", "1") + "</statistics>"},
    });
    KXSharedPtr<KXArrayBasedStatistics> broken =
        KXStatisticsXMLReader().readStatistics(archive + ":xx_BROKEN");
    ASSERT_FALSE(broken.isNull());
    EXPECT_EQ(statisticsXMLReaderItems(*broken).size(), 1u);

    KXSharedPtr<KXArrayBasedStatistics> twice =
        KXStatisticsXMLReader().readStatistics(archive + ":xx_TWICE");
    ASSERT_FALSE(twice.isNull());
    EXPECT_EQ(statisticsXMLReaderItems(*twice),
              (std::vector<std::pair<std::string, std::uint32_t>>{{"xyz", 2}}));

    EXPECT_TRUE(KXStatisticsXMLReader().readStatistics(archive + ":xx_EARLY").isNull());

    // A claimed size of four billion statisticsXMLReaderItems costs only the one item present.
    KXSharedPtr<KXArrayBasedStatistics> huge =
        KXStatisticsXMLReader().readStatistics(archive + ":xx_HUGE");
    ASSERT_FALSE(huge.isNull());
    EXPECT_EQ(huge->capacity(), 4294967295u);
    EXPECT_EQ(huge->count(), 1u);
    EXPECT_EQ(huge->volume(), 4294967295u);
    EXPECT_EQ(huge->squaresVolume(), 9223372036854775807u);
}

TEST_F(KXStatisticsXMLReaderTest, MatcherScoresAgainstItsPatternAndFailsClosedWithoutOne) {
    KXStatisticsGenerator generator("\r\n ");
    KXMapBasedStatistics text;
    const std::string words = "abcd abce";
    generator.generate(words.data(), words.size(), 3, text);
    const std::string document = "<statistics volume=\"4\" squaresVolume=\"6\" "
                                 "charSequenceSize=\"3\" size=\"3\">" +
                                 item("0x61 0x62 0x63", "2") + item("0x62 0x63 0x64", "1") +
                                 item("0x62 0x63 0x65", "1") + "</statistics>";
    const std::string archive = archiveWith({{"xx_A", document}});
    KXSharedPtr<DetectedLanguage> info(new DetectedLanguage("xx", "A"));
    EXPECT_EQ(KXStatisticsBasedMatcher(archive + ":xx_A", info).criterion(text), 1000000);
    EXPECT_EQ(KXStatisticsBasedMatcher(archive + ":xx_A", info).criterion(KXMapBasedStatistics()),
              0);
    EXPECT_LT(KXStatisticsBasedMatcher(archive + ":xx_MISSING", info).criterion(text), -1000000);
}

} // namespace
