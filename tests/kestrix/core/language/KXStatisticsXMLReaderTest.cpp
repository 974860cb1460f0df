/*
 * Writes small pattern documents into a zip archive in a temporary folder and checks what the
 * statistics reader makes of each entry. Entries are addressed as the archive path, a colon and
 * the entry name, and a reading is reduced to plain values so that two readings can be compared
 * whole. The central check reads one document in two spellings, one with LF and one with CR LF
 * line ends, and expects the same outcome from both. Readings are kept by file name beyond the
 * life of one reader object, so tests that compare readings use different names, and the cache
 * tests delete or add the archive between calls.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "KXDir.h"
#include "KXStatisticsBasedMatcher.h"
#include "KXStatisticsGenerator.h"
#include "KXStatisticsXMLReader.h"
#include "LanguageTestSupport.h"

namespace {

using languagetest::FrameworkDirectoryScope;

// Puts both arguments into the markup unescaped, which lets a case pass a character reference or a
// stray quote through to the reader. No line end is added, so several items can stand on one line.
std::string item(const std::string &sequence, const std::string &frequency) {
    return "<item sequence=\"" + sequence + "\" frequency=\"" + frequency + "\"/>";
}

// Gives each test a temporary folder of its own and makes it the framework directory for as long
// as the test runs.
class KXStatisticsXMLReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        myFolder = languagetest::makeTempDir();
        // A fatal failure here keeps the test body from running. With an empty folder name the
        // archive path would become one in the root directory.
        ASSERT_FALSE(myFolder.empty());
        myScope.reset(new FrameworkDirectoryScope(myFolder));
    }
    void TearDown() override {
        // The scope goes first, so that the folder it names still exists while it ends.
        myScope.reset();
        std::system(("rm -rf '" + myFolder + "'").c_str());
    }

    // Always writes to the same path, so a second call in one test replaces the archive. The
    // returned path lacks the entry: callers add a colon and a name to it.
    std::string archiveWith(const std::vector<std::pair<std::string, std::string>> &entries) {
        const std::string path = myFolder + "/languagePatterns.zip";
        languagetest::writeFile(path, languagetest::zipOf(entries));
        return path;
    }

    std::string myFolder;
    std::unique_ptr<FrameworkDirectoryScope> myScope;
};

// Flattens statistics into pairs of bytes and frequency in the order of their iterator. Order
// therefore counts when two results are compared.
std::vector<std::pair<std::string, std::uint32_t>>
statisticsXMLReaderItems(const KXStatistics &statistics) {
    std::vector<std::pair<std::string, std::uint32_t>> result;
    KXSharedPtr<KXStatisticsItem> it = statistics.begin();
    KXSharedPtr<KXStatisticsItem> end = statistics.end();
    // Compares the items behind the pointers. begin() and end() hand out separate objects, so
    // comparing the pointers themselves would not show where the walk ends.
    for (; *it != *end; it->next()) {
        const KXCharSequence sequence = it->sequence();
        // The size is passed along because a sequence may hold zero bytes, at which a plain C
        // string would stop.
        result.emplace_back(std::string(sequence.data(), static_cast<std::size_t>(sequence.size())),
                            it->frequency());
    }
    return result;
}

TEST_F(KXStatisticsXMLReaderTest, ReadsHeaderAndItemsWithTheDocumentedRules) {
    // The header numbers are odd on purpose: a leading space, a plus sign and a trailing letter
    // must still give 70010 and 99. Five items face a size of 3. The one without a frequency takes
    // no place, so 0x20 0x61 0xd0, abd and abe fill the three places and abf is the one too many.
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
    // A frequency keeps its low 16 bits, so 70000 becomes 70000 - 65536 = 4464. The volume from
    // the header is wider and stays 70010.
    EXPECT_EQ(statisticsXMLReaderItems(*statistics), expected);
}

// What a reading gives, comparable as a whole: null, or the header's
// values and the items.
using Reading = std::tuple<bool, std::uint32_t, std::uint64_t, std::uint32_t, std::uint32_t,
                           std::vector<std::pair<std::string, std::uint32_t>>>;

// The leading flag keeps a null result apart from a pattern that was read but is empty. The tests
// pick fields by position: 3 is the capacity and 5 the items.
Reading readingOf(const KXSharedPtr<KXArrayBasedStatistics> &statistics) {
    if (statistics.isNull()) {
        return Reading(false, 0, 0, 0, 0, {});
    }
    return Reading(true, statistics->volume(), statistics->squaresVolume(), statistics->capacity(),
                   statistics->charSequenceSize(), statisticsXMLReaderItems(*statistics));
}

// The same document with CR LF line ends: the XML parser reads it as the
// document itself (no attribute value holds a line end), and the reader of
// the generator's form, which knows only LF, leaves it to the parser.
std::string throughTheParser(const std::string &document) {
    std::string result;
    for (const char c : document) {
        // Adds a CR before each LF without looking at what precedes it, so a document that already
        // has CR LF gets a second CR. Between elements that is only more white space.
        if (c == '\n') {
            result += '\r';
        }
        result += c;
    }
    return result;
}

// Ends with its line end, so that cutting off its size from a generated header leaves the
// statistics element at the start of a line. The cases with another declaration or none rely on
// that.
const std::string GeneratedDeclaration = "<?xml version=\"1.0\" encoding=\"US-ASCII\"?>\n";

// Only the size varies. The volumes 9 and 41 stay the same whatever items follow, because the
// reader is expected to return them as written and not to sum the items.
std::string generatedHeader(const std::string &size) {
    return GeneratedDeclaration +
           "<statistics volume=\"9\" squaresVolume=\"41\" "
           "charSequenceSize=\"3\" size=\"" +
           size + "\">\n";
}

// One item with its LF, as the generator's form has it. Cases that need an item without a line
// end, or with another one, spell it out themselves.
std::string line(const std::string &sequence, const std::string &frequency) {
    return item(sequence, frequency) + "\n";
}

// Items of count different sequences with frequencies of one to three
// digits, in the generator's form.
std::string manyItems(int count) {
    std::string result;
    const char *hex = "0123456789abcdef";
    for (int i = 0; i < count; ++i) {
        // For i = 300 this gives 0x61 0x2c 0xa0: 300 % 256 is 0x2c, 300 / 7 % 16 is 10 and 300 % 5
        // is 0. The second byte comes back every 256 items, but i % 5 then differs, so the 1100
        // items used below are all different.
        const std::string sequence = std::string("0x61 0x") + hex[i / 16 % 16] + hex[i % 16] +
                                     " 0x" + hex[i / 7 % 16] + hex[i % 5];
        // The frequencies change in length from item to item, such as 0, 37 and, for i = 27, 999,
        // so the lines differ in length too.
        result += line(sequence, std::to_string(i * 37 % 1000));
    }
    return result;
}

// Patterns in the generator's form are read without the XML parser; every
// document, in that form or near it, damaged or not, must read as the
// parser reads it.
TEST_F(KXStatisticsXMLReaderTest, GeneratedFormReadsAsTheParserReadsIt) {
    const std::string items = line("0x20 0x61 0xd0", "3") + line("0x61 0x62 0x63", "6");
    const std::string end = "</statistics>\n";
    // No expected result stands beside a document, since the parser's reading serves as one. A
    // case can therefore be well formed, cut short or nonsense. The first part of each pair
    // becomes the entry name and is printed when a comparison fails.
    const std::vector<std::pair<std::string, std::string>> documents = {
        {"generated", generatedHeader("2") + items + end},
        {"utf8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" +
                     generatedHeader("2").substr(GeneratedDeclaration.size()) + items + end},
        {"latin1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n" +
                       generatedHeader("2").substr(GeneratedDeclaration.size()) + items + end},
        {"no-declaration", generatedHeader("2").substr(GeneratedDeclaration.size()) + items + end},
        {"empty", generatedHeader("0") + end},
        {"size-short", generatedHeader("1") + items + end},
        {"wide-frequency", generatedHeader("2") + line("0x61 0x62 0x63", "70000") +
                               line("0x61 0x62 0x64", "99999999999999999999") + end},
        {"too-many-digits",
         generatedHeader("2") + line("0x61 0x62 0x63", "123456789012345678901") + end},
        {"upper-case-hex", generatedHeader("2") + line("0x2A 0x61 0xD0", "3") + end},
        {"two-bytes", generatedHeader("2") + line("0x61 0x62", "3") + items + end},
        {"four-bytes", generatedHeader("2") + line("0x61 0x62 0x63 0x64", "3") + items + end},
        {"entity", generatedHeader("2") + line("&#x30;x61 0x62 0x63", "3") + end},
        {"extra-attribute", generatedHeader("2") +
                                "<item sequence=\"0x61 0x62 0x63\" frequency=\"3\" x=\"1\"/>\n" +
                                end},
        {"attribute-order",
         generatedHeader("2") + "<item frequency=\"3\" sequence=\"0x61 0x62 0x63\"/>\n" + end},
        {"signed-volume", GeneratedDeclaration +
                              "<statistics volume=\"-1\" squaresVolume=\"+5\" "
                              "charSequenceSize=\"3\" size=\"2\">\n" +
                              items + end},
        {"sequence-size", GeneratedDeclaration +
                              "<statistics volume=\"9\" squaresVolume=\"41\" "
                              "charSequenceSize=\"2\" size=\"2\">\n" +
                              items + end},
        {"cut-in-an-item", generatedHeader("2") + items + "<item sequence=\"0x61 0x"},
        {"cut-after-an-item", generatedHeader("2") + items},
        {"no-last-line-end", generatedHeader("2") + items + "</statistics>"},
        {"garbage-after", generatedHeader("2") + items + end + "<more/>\n"},
        {"blank-after", generatedHeader("2") + items + end + "\n"},
        {"blank-line", generatedHeader("2") + line("0x61 0x62 0x63", "3") + "\n" + end},
        {"comment", generatedHeader("2") + "<!-- x -->\n" + items + end},
        {"second-statistics", generatedHeader("2") + items +
                                  generatedHeader("1").substr(GeneratedDeclaration.size()) +
                                  line("0x78 0x79 0x7a", "2") + end + end},
        {"long-line", generatedHeader("2") + "<item sequence=\"0x61 0x62 0x63\" frequency=\"3\"" +
                          std::string(5000, ' ') + "/>\n" + end},
        {"not-xml", "\x00\xff<<<\n"},
        // Items read in place, a line at a time, across the reader's
        // pieces of the stream.
        {"many-items", generatedHeader("1100") + manyItems(1100) + end},
        {"many-items-capped", generatedHeader("700") + manyItems(1100) + end},
        {"many-items-cut", generatedHeader("400") + manyItems(300) + "<item sequence=\"0x61"},
        {"last-item-unended",
         generatedHeader("3") + items + "<item sequence=\"0x61 0x62 0x64\" frequency=\"3\"/>"},
        {"item-then-space", generatedHeader("2") + items +
                                "<item sequence=\"0x61 0x62 0x64\" frequency=\"3\"/> \n" + end},
        {"item-crlf", generatedHeader("2") + items +
                          "<item sequence=\"0x61 0x62 0x64\" frequency=\"3\"/>\r\n" + end},
        {"quote-for-space", generatedHeader("2") + line("0x61\"0x62 0x63", "3") + end},
        {"space-for-quote",
         generatedHeader("2") + "<item sequence=\"0x61 0x62 0x63 frequency=\"3\"/>\n" + end},
        {"no-frequency-digits", generatedHeader("2") + line("0x61 0x62 0x63", "") + items + end},
        {"item-in-item", generatedHeader("2") +
                             "<item sequence=\"0x61 0x62 0x63\" frequency=\"3\"" +
                             line("0x61 0x62 0x64", "3") + end},
    };
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto &document : documents) {
        entries.emplace_back("xx_" + document.first, document.second);
        // Both spellings go into one archive under different names. With a shared name the cache
        // would answer the second reading with the first, and the comparison would prove nothing.
        entries.emplace_back("parsed_" + document.first, throughTheParser(document.second));
    }
    const std::string archive = archiveWith(entries);
    for (const auto &document : documents) {
        const Reading read =
            readingOf(KXStatisticsXMLReader().readStatistics(archive + ":xx_" + document.first));
        const Reading parsed = readingOf(
            KXStatisticsXMLReader().readStatistics(archive + ":parsed_" + document.first));
        EXPECT_EQ(read, parsed) << document.first;
    }
    // Equal readings could both be wrong in the same way, for instance both null, so three
    // documents are also checked against fixed values.
    const Reading generated =
        readingOf(KXStatisticsXMLReader().readStatistics(archive + ":xx_generated"));
    const Reading expected(true, 9, 41, 2, 3, {{std::string("\x20\x61\xd0", 3), 3}, {"abc", 6}});
    EXPECT_EQ(generated, expected);
    const Reading wide =
        readingOf(KXStatisticsXMLReader().readStatistics(archive + ":xx_wide-frequency"));
    // 70000 leaves 4464 in 16 bits. The twenty nines leave 65535: the number's own low 16 bits are
    // all ones, and so are those of a largest value it might be held at.
    EXPECT_EQ(std::get<5>(wide),
              (std::vector<std::pair<std::string, std::uint32_t>>{{"abc", 4464}, {"abd", 65535}}));
    const Reading cut =
        readingOf(KXStatisticsXMLReader().readStatistics(archive + ":xx_cut-in-an-item"));
    // The two complete items before the cut are kept, and the half item adds nothing.
    EXPECT_EQ(std::get<5>(cut).size(), 2u);
}

// The patterns the system ships read as the XML parser reads them (those
// up to 300 KB: every form the generator writes, in a test that stays quick).
TEST_F(KXStatisticsXMLReaderTest, ShippedPatternsReadAsTheParserReadsThem) {
    const std::string shipped = languagetest::stagedFrameworkDirectory() + "/languagePatterns.zip";
    KXSharedPtr<KXDir> directory = KXFile(shipped).openDirectory(false);
    ASSERT_FALSE(directory.isNull());
    std::vector<std::string> names;
    directory->collectFiles(names, false);
    ASSERT_EQ(names.size(), 27u);
    std::vector<std::pair<std::string, std::string>> entries;
    std::vector<std::string> tried;
    for (const std::string &name : names) {
        const archivetest::ReadResult entry = archivetest::readPath(shipped + ":" + name);
        // Takes the raw bytes of the entry, not a reading of it. A damaged entry must stop the
        // test here, or the copy made from it would hold a shortened pattern.
        ASSERT_TRUE(entry.opened && !entry.damaged) << name;
        if (entry.bytes.size() <= 300000) {
            entries.emplace_back(name, throughTheParser(entry.bytes));
            // Remembers which names went into the copy, because the loop below may ask only for
            // entries that exist in both archives.
            tried.push_back(name);
        }
    }
    // Guards against a test that passes because the size limit left almost nothing to compare.
    EXPECT_GE(tried.size(), 10u);
    const std::string parsedArchive = archiveWith(entries);
    for (const std::string &name : tried) {
        const Reading read =
            readingOf(KXStatisticsXMLReader().readStatistics(shipped + ":" + name));
        EXPECT_TRUE(std::get<0>(read)) << name;
        // The capacity comes from the header's size, so a reading that stopped early would hold
        // fewer items than it and fail here.
        EXPECT_EQ(std::get<3>(read), std::get<5>(read).size()) << name;
        EXPECT_EQ(read,
                  readingOf(KXStatisticsXMLReader().readStatistics(parsedArchive + ":" + name)))
            << name;
    }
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
    // Compares addresses, not contents: the same object must come back, even though a different
    // reader asks for it.
    EXPECT_EQ(first.get(), second.get());

    // Two matchers over one name share one statistics object.
    KXSharedPtr<DetectedLanguage> info(new DetectedLanguage("xx", "A"));
    // The archive is already deleted here, so a pattern can reach the matchers only through the
    // cache.
    KXStatisticsBasedMatcher one(archive + ":xx_A", info);
    KXStatisticsBasedMatcher two(archive + ":xx_A", info);
    EXPECT_EQ(one.patternStatistics().get(), two.patternStatistics().get());
    // The matcher hands back the very object it was given, not a copy.
    EXPECT_EQ(one.info().get(), info.get());
    EXPECT_EQ(one.info()->language, "xx");
}

TEST_F(KXStatisticsXMLReaderTest, MissingEntriesAreNotCachedButEmptyDocumentsAre) {
    const std::string archive = myFolder + "/languagePatterns.zip";
    // No archive has been written yet, so this reading has to fail. The same name is asked for
    // again once the archive exists.
    EXPECT_TRUE(KXStatisticsXMLReader().readStatistics(archive + ":xx_A").isNull());
    const std::string document = "<statistics volume=\"1\" squaresVolume=\"1\" "
                                 "charSequenceSize=\"3\" size=\"1\">" +
                                 item("0x61 0x62 0x63", "1") + "</statistics>";
    archiveWith({{"xx_A", document}, {"xx_NONE", "<nothing/>"}});
    // Not cached the first time, so now it is found.
    EXPECT_FALSE(KXStatisticsXMLReader().readStatistics(archive + ":xx_A").isNull());
    // A well-formed document without a statistics element gives null, not an empty pattern.
    EXPECT_TRUE(KXStatisticsXMLReader().readStatistics(archive + ":xx_NONE").isNull());
}

TEST_F(KXStatisticsXMLReaderTest, DamagedAndOddDocumentsKeepWhatWasRead) {
    const std::string header = "<statistics volume=\"3\" squaresVolume=\"5\" "
                               "charSequenceSize=\"3\" size=\"5\">";
    // Opens a second statistics element inside the first, with a smaller size, to show which of
    // the two the result follows.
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
    // The break in the markup comes after one complete item. That item is kept, and the result is
    // not null.
    EXPECT_EQ(statisticsXMLReaderItems(*broken).size(), 1u);

    KXSharedPtr<KXArrayBasedStatistics> twice =
        KXStatisticsXMLReader().readStatistics(archive + ":xx_TWICE");
    ASSERT_FALSE(twice.isNull());
    // The second header starts the pattern anew: abc, read under the first one, is gone and only
    // xyz is left.
    EXPECT_EQ(statisticsXMLReaderItems(*twice),
              (std::vector<std::pair<std::string, std::uint32_t>>{{"xyz", 2}}));

    // An item that comes before any header has no statistics to go into, so nothing is read.
    EXPECT_TRUE(KXStatisticsXMLReader().readStatistics(archive + ":xx_EARLY").isNull());

    // A claimed size of four billion statisticsXMLReaderItems costs only the one item present.
    KXSharedPtr<KXArrayBasedStatistics> huge =
        KXStatisticsXMLReader().readStatistics(archive + ":xx_HUGE");
    ASSERT_FALSE(huge.isNull());
    EXPECT_EQ(huge->capacity(), 4294967295u);
    EXPECT_EQ(huge->count(), 1u);
    // A volume of -1 wraps to the largest 32-bit value, 4294967295. The squares volume has too
    // many digits for 64 bits and is held at the largest signed value, 9223372036854775807.
    EXPECT_EQ(huge->volume(), 4294967295u);
    EXPECT_EQ(huge->squaresVolume(), 9223372036854775807u);
}

TEST_F(KXStatisticsXMLReaderTest, MatcherScoresAgainstItsPatternAndFailsClosedWithoutOne) {
    KXStatisticsGenerator generator("\r\n ");
    KXMapBasedStatistics text;
    const std::string words = "abcd abce";
    // The windows of three are abc and bcd from the first word, abc and bce from the second. That
    // makes abc 2, bcd 1 and bce 1, with volume 2 + 1 + 1 = 4 and squares 4 + 1 + 1 = 6, exactly
    // what the document below states, hence the full score of 1000000.
    generator.generate(words.data(), words.size(), 3, text);
    const std::string document = "<statistics volume=\"4\" squaresVolume=\"6\" "
                                 "charSequenceSize=\"3\" size=\"3\">" +
                                 item("0x61 0x62 0x63", "2") + item("0x62 0x63 0x64", "1") +
                                 item("0x62 0x63 0x65", "1") + "</statistics>";
    const std::string archive = archiveWith({{"xx_A", document}});
    KXSharedPtr<DetectedLanguage> info(new DetectedLanguage("xx", "A"));
    EXPECT_EQ(KXStatisticsBasedMatcher(archive + ":xx_A", info).criterion(text), 1000000);
    // An empty text scores 0, which is neither a match nor a mismatch.
    EXPECT_EQ(KXStatisticsBasedMatcher(archive + ":xx_A", info).criterion(KXMapBasedStatistics()),
              0);
    // Without a pattern the score lies below -1000000, the value the correlation gives two texts
    // of one unshared sequence each. A matcher whose pattern is missing thus ranks behind even
    // such a mismatch.
    EXPECT_LT(KXStatisticsBasedMatcher(archive + ":xx_MISSING", info).criterion(text), -1000000);
}

} // namespace
