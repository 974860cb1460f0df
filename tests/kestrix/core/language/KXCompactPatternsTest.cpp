#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "KXCompactPatterns.h"
#include "KXDir.h"
#include "KXFile.h"
#include "LanguageTestSupport.h"

namespace {

using languagetest::FrameworkDirectoryScope;

unsigned char ourCompactInterface = 3;
unsigned char compactTestInterface() {
    return ourCompactInterface;
}

// Everything the correlation reads of a pattern.
using CompactHeld = std::tuple<std::uint32_t, std::uint32_t, std::uint32_t, std::uint64_t,
                               std::vector<std::uint32_t>, std::vector<std::uint32_t>>;

CompactHeld compactHeldOf(const KXSharedPtr<KXArrayBasedStatistics> &statistics) {
    if (statistics.isNull()) {
        return CompactHeld();
    }
    const KXStatisticsKeys &keys = statistics->keys();
    return CompactHeld(statistics->charSequenceSize(), statistics->capacity(), statistics->volume(),
                       statistics->squaresVolume(), keys.keys, keys.frequencies);
}

std::string compactShippedArchive() {
    return languagetest::stagedFrameworkDirectory() + "/languagePatterns.zip";
}

std::vector<std::string> compactShippedEntries() {
    std::vector<std::string> names;
    KXSharedPtr<KXDir> directory = KXFile(compactShippedArchive()).openDirectory(false);
    if (!directory.isNull()) {
        directory->collectFiles(names, false);
    }
    return names;
}

class KXCompactPatternsTest : public ::testing::Test {
protected:
    void SetUp() override {
        myFolder = languagetest::makeTempDir();
        ASSERT_FALSE(myFolder.empty());
        myScope.reset(new FrameworkDirectoryScope(myFolder));
        // The shipped archive alone, read as XML.
        languagetest::writeFile(myFolder + "/languagePatterns.zip",
                                languagetest::readFile(compactShippedArchive()));
    }
    void TearDown() override {
        myScope.reset();
        std::system(("rm -rf '" + myFolder + "'").c_str());
    }

    std::string myFolder;
    std::unique_ptr<FrameworkDirectoryScope> myScope;
};

// The staged compact file holds every shipped pattern exactly as the XML
// reader reads it from the archive: the answers of a detection rest on it.
TEST_F(KXCompactPatternsTest, ShippedPatternsHoldWhatTheArchiveReadsAs) {
    const std::vector<std::string> names = compactShippedEntries();
    ASSERT_EQ(names.size(), 27u);
    for (const std::string &name : names) {
        const KXSharedPtr<KXArrayBasedStatistics> compact =
            KXCompactPatterns::read(compactShippedArchive() + ":" + name);
        ASSERT_FALSE(compact.isNull()) << name;
        const KXSharedPtr<KXArrayBasedStatistics> parsed =
            KXStatisticsXMLReader().readStatistics(myFolder + "/languagePatterns.zip:" + name);
        ASSERT_FALSE(parsed.isNull()) << name;
        EXPECT_TRUE(compactHeldOf(compact) == compactHeldOf(parsed)) << name;
    }
    // What is not in the archive is not in the compact file either.
    EXPECT_TRUE(KXCompactPatterns::read(compactShippedArchive() + ":xx_NONE").isNull());
}

// A detection finds the same language and encoding with the compact file
// as from the archive alone, for every sample and interface language, and
// a damaged compact file leaves the archive to answer.
TEST_F(KXCompactPatternsTest, DetectionAnswersAsTheArchiveDoes) {
    const std::string samples = std::string(QUILLO_TEST_DATA) + "/language";
    std::vector<std::string> texts;
    std::ifstream manifest(samples + "/samples.tsv");
    std::string line;
    while (std::getline(manifest, line)) {
        if (!line.empty() && line[0] != '#') {
            texts.push_back(
                languagetest::readFile(samples + "/" + line.substr(0, line.find('\t'))));
        }
    }
    ASSERT_GE(texts.size(), 20u);
    texts.push_back("abc");
    texts.push_back(std::string("\xef\xbb\xbf") + texts.front());
    // The three orders the patterns are tried in.
    std::vector<unsigned char> interfaces = {0, 3, 10};
    auto answers = [&]() {
        std::vector<std::string> found;
        for (const unsigned char interface : interfaces) {
            for (const std::string &text : texts) {
                ourCompactInterface = interface;
                LanguageDetector::setInterfaceLanguageFunction(compactTestInterface);
                byteOrderMarkFlag = 0;
                KXSharedPtr<DetectedLanguage> detected = LanguageDetector().detect(
                    text.data(), static_cast<int>(text.size()), LanguageDetector::PatternThreshold);
                found.push_back(detected.isNull() ? "-"
                                                  : detected->language + " " + detected->encoding);
            }
        }
        KXStatisticsXMLReader::clearCache();
        return found;
    };
    const std::vector<std::string> fromArchive = answers();
    EXPECT_NE(std::count(fromArchive.begin(), fromArchive.end(), "-"),
              static_cast<long>(fromArchive.size()));

    const std::string keys =
        languagetest::readFile(languagetest::stagedFrameworkDirectory() + "/languagePatterns.keys");
    ASSERT_GT(keys.size(), 1000u);
    languagetest::writeFile(myFolder + "/languagePatterns.keys", keys);
    ASSERT_FALSE(KXCompactPatterns::read(myFolder + "/languagePatterns.zip:en_US-ASCII").isNull());
    EXPECT_EQ(answers(), fromArchive);

    // Cut in the index, cut in a pattern, another magic, an index that
    // points past the end.
    std::string pointsPast = keys;
    // The first entry's offset, "zh_GBK"'s, gets a high byte.
    pointsPast[12 + 1 + 6 + 3] = '\x7f';
    // Each with the entry it leaves unreadable.
    const std::vector<std::pair<std::string, std::string>> damaged = {
        {keys.substr(0, 40), "en_US-ASCII"},
        {keys.substr(0, keys.size() - 7), "vi_UCS-2BE"},
        {"KXKEYS2\n" + keys.substr(8), "en_US-ASCII"},
        {pointsPast, "zh_GBK"}};
    // Chinese first: the damaged first entry is tried first; a text of
    // each script and one that none matches, which tries every pattern.
    interfaces = {0};
    texts = {texts[0], texts[texts.size() / 2], "abc", texts.back()};
    const std::vector<std::string> fewAnswers = answers(); // as the archive gives them, shown above
    for (const auto &damage : damaged) {
        languagetest::writeFile(myFolder + "/languagePatterns.keys", damage.first);
        EXPECT_TRUE(
            KXCompactPatterns::read(myFolder + "/languagePatterns.zip:" + damage.second).isNull())
            << damage.second;
        EXPECT_EQ(answers(), fewAnswers);
    }
}

} // namespace
