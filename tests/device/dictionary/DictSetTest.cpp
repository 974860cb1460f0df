/*
 * Tests a set of dictionaries and the books in it: loading and reloading, stepping through
 * entries, resource folders, word search in records and the memory of recent records. Fixture
 * dictionaries come from a shared temporary copy, while tests that need exact positions write
 * small dictionaries of their own. Each test builds its own DictSet, loads it, then follows
 * positions through it; a position of -100 stands for being past the end. Standard output is
 * captured around loading, and one capture must be ended before the next begins, since gtest
 * allows a single one at a time.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>

#include "DictSet.h"
#include "DictTestFiles.h"

namespace {

// Keeps the order of names, which the tests rely on: the place in the list decides the place in
// the set.
std::vector<std::string> dictSetTestPaths(const QString &folder,
                                          std::initializer_list<const char *> names) {
    std::vector<std::string> out;
    for (const char *name : names) {
        out.push_back((folder + "/" + name).toStdString());
    }
    return out;
}

std::vector<std::string> dictSetTestBooks(DictSet &set) {
    std::vector<std::string> out;
    for (int i = 0; i < set.size(); ++i) {
        out.push_back(set.book(i).bookname());
    }
    return out;
}

} // namespace

TEST(DictSetTest, LoadsInListOrderAndReloads) {
    const QString folder = dictTestSharedFixtures();
    testing::internal::CaptureStdout();
    DictSet set(false, 0, 0);
    // The path that cannot be loaded leaves no gap, so four paths give three books and hand stands
    // at 1 and 2.
    set.loadDictionaries(
        dictSetTestPaths(folder, {"xdxf.ifo", "missing.ifo", "hand.ifo", "hand.ifo"}));
    ASSERT_EQ(set.size(), 3);
    const std::string xdxf = set.book(0).bookname();
    const std::string hand = set.book(1).bookname();
    EXPECT_EQ(set.book(2).bookname(), hand); // the same path twice: two dictionaries
    // Starting from -1 shows two things: a hit gives the first of the two equal paths, and a miss
    // leaves the variable untouched. HAND.ifo misses because the case of the path counts.
    int position = -1;
    EXPECT_TRUE(set.findDictByIfo((folder + "/hand.ifo").toStdString(), position));
    EXPECT_EQ(position, 1);
    position = -1;
    EXPECT_FALSE(set.findDictByIfo((folder + "/HAND.ifo").toStdString(), position));
    EXPECT_EQ(position, -1);

    // Same settings: kept dictionaries are the same objects, in list order.
    DictBook *kept = &set.book(1);
    // hand moves from place 1 of the old list to place 1 of a new list with another book in front.
    // Comparing addresses, not names, is what proves that it was kept and not loaded afresh.
    set.reloadDictionaries(dictSetTestPaths(folder, {"typed.ifo", "hand.ifo"}), 0, 0);
    ASSERT_EQ(set.size(), 2);
    EXPECT_EQ(&set.book(1), kept);
    EXPECT_NE(set.book(0).bookname(), xdxf);
    // Other settings: everything is loaded again.
    set.reloadDictionaries(dictSetTestPaths(folder, {"hand.ifo"}), 2, 0);
    ASSERT_EQ(set.size(), 1);
    // The new level stays set even though setting up its functions fails, as the captured text
    // below shows.
    EXPECT_EQ(set.collationLevel(), 2);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Init collate functions failed!\n"), std::string::npos);
    EXPECT_EQ(dictSetTestBooks(set), std::vector<std::string>{hand});
}

TEST(DictSetTest, ReportsCollationSetUp) {
    struct Case {
        int level;
        int function;
        const char *printed;
    };
    // Level 0 ignores the function number, so 5 prints nothing. Level 1 depends on it: 0 works and
    // 3 fails. Level 2 fails even with 0 and has its own text, with "functions". Level 7 prints
    // nothing at all.
    const Case cases[] = {{0, 5, ""},
                          {1, 0, ""},
                          {1, 3, "Init collate function failed!\n"},
                          {2, 0, "Init collate functions failed!\n"},
                          {7, 3, ""}};
    for (const Case &c : cases) {
        testing::internal::CaptureStdout();
        { DictSet set(true, c.level, c.function); }
        // The set is already destroyed here, so anything printed while it is taken down would
        // count as well.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed)
            << c.level << " " << c.function;
    }
}

namespace {

// A dictionary name.ifo/.idx/.dict in folder whose records repeat their
// keys; keys must be given in index order.
std::string dictSetTestWrite(const QString &folder, const char *name,
                             std::initializer_list<const char *> keys) {
    // Each index entry is the key, a zero byte, then offset and size as four bytes each. For abc,
    // McDonald, McDonald, meadow the offset and size pairs are 0/3, 3/8, 11/8 and 19/6, and the
    // index takes 12 + 17 + 17 + 15 = 61 bytes.
    std::string idx;
    std::string dict;
    for (const char *key : keys) {
        // Must be read before the key is appended to dict below, as the length so far is where
        // this record starts.
        const uint32_t offset = static_cast<uint32_t>(dict.size());
        const uint32_t size = static_cast<uint32_t>(std::strlen(key));
        idx += key;
        idx += '\0';
        for (uint32_t v : {offset, size}) {
            // The highest byte goes first, whatever the byte order of the machine: 11 becomes 00
            // 00 00 0b.
            for (int shift = 24; shift >= 0; shift -= 8) {
                idx += static_cast<char>((v >> shift) & 0xff);
            }
        }
        dict += key;
    }
    const std::string base = (folder + "/" + name).toStdString();
    // Both counts are taken from the data just built, so the header agrees with the index for
    // whatever keys are passed. The file name also serves as the book name.
    const std::string ifo =
        "StarDict's dict ifo file\nversion=2.4.2\nwordcount=" + std::to_string(keys.size()) +
        "\nidxfilesize=" + std::to_string(idx.size()) + "\nbookname=" + name +
        "\nsametypesequence=m\n";
    for (const auto &file :
         {std::make_pair(std::string(".ifo"), ifo), std::make_pair(std::string(".idx"), idx),
          std::make_pair(std::string(".dict"), dict)}) {
        // The file object ends with each round, which flushes and closes it, so all three files
        // are complete before the path is returned for loading.
        QFile out(QString::fromStdString(base + file.first));
        out.open(QIODevice::WriteOnly);
        out.write(file.second.data(), static_cast<qint64>(file.second.size()));
    }
    return base + ".ifo";
}

} // namespace

TEST(DictSetTest, StepsThroughOneDictionaryAndTheMergedList) {
    // Declared before the set so that it is destroyed after it: the folder is still there as long
    // as the set may use its files.
    QTemporaryDir dir;
    testing::internal::CaptureStdout();
    DictSet set(false, 0, 0);
    ASSERT_TRUE(set.loadDictionary(
        dictSetTestWrite(dir.path(), "runs", {"abc", "McDonald", "McDonald", "meadow"})));
    ASSERT_TRUE(set.loadDictionary(dictSetTestWrite(dir.path(), "a", {"apple", "cat", "dog"})));
    ASSERT_TRUE(set.loadDictionary(dictSetTestWrite(dir.path(), "b", {"bat", "cat", "emu"})));
    testing::internal::GetCapturedStdout();

    struct Step {
        int32_t from;
        bool next;
        int32_t to;
        bool ok;
    };
    // Entries are 0 abc, 1 and 2 McDonald, 3 meadow. Forward from 0 lands on the first of the run,
    // 1, and from 1 or 2 it skips to 3. Backward from 3 lands on the last of the run, 2, and from
    // there on 0. Stepping back from -100 enters at the last entry. The ok column is checked for
    // backward steps alone.
    const Step steps[] = {
        {1, true, 3, true},  {0, true, 1, true},   {3, true, -100, true},
        {2, true, 3, true},  {0, false, 0, false}, {-100, false, 3, true},
        {3, false, 2, true}, {2, false, 0, true},  {1, false, 0, true},
    };
    for (const Step &s : steps) {
        int32_t position = s.from;
        if (s.next) {
            set.stepToNextDistinctEntry(0, position, true);
            EXPECT_EQ(position, s.to) << s.from;
        } else {
            // No step gives -7, so the 0 expected for the failing step from entry 0 proves that it
            // writes its result too.
            int32_t previous = -7;
            EXPECT_EQ(set.stepToPreviousDistinctEntry(0, position, previous, true), s.ok) << s.from;
            EXPECT_EQ(previous, s.to) << s.from;
        }
    }
    // Goes in as any entry of the run and comes back as its first: 2 becomes 1, with two equal
    // entries counted.
    int32_t first = 2;
    EXPECT_EQ(set.book(0).index().countEqualEntries(first), 2);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(set.synonymCount(0), 0);

    // Dictionaries a and b merged; the kind-0 entry takes no part.
    const std::vector<DictSelectionEntry> selection{{1, 1}, {0, 0}, {1, 2}};
    // One position for each selection entry, at the same index. Slot 0 belongs to book 1 (a) and
    // slot 2 to book 2 (b); slot 1 goes with the entry that takes no part.
    std::vector<DictPosition> positions(3);
    positions[0].idx = 0;
    positions[1].idx = 0;
    positions[2].idx = 0;
    std::string word;
    ASSERT_TRUE(set.currentSetWord(positions, selection, word));
    EXPECT_EQ(word, "apple");
    std::vector<std::string> walked;
    // With no word given, the step starts from the present positions. Both dictionaries must run
    // out before it returns false, which leaves them at -100, just where the walk back has to
    // begin.
    while (set.stepSetToNextWord(nullptr, positions, selection, word)) {
        walked.push_back(word);
    }
    // cat stands in both and comes once.
    EXPECT_EQ(walked, (std::vector<std::string>{"bat", "cat", "dog", "emu"}));
    EXPECT_EQ(positions[0].idx, -100);
    EXPECT_EQ(positions[2].idx, -100);
    walked.clear();
    while (set.stepSetToPreviousWord(nullptr, positions, selection, word)) {
        walked.push_back(word);
    }
    EXPECT_EQ(walked, (std::vector<std::string>{"emu", "dog", "cat", "bat", "apple"}));
    // The walk back ends on apple with b resting on bat, its first entry, so both positions are as
    // they were at the start.
    EXPECT_EQ(positions[0].idx, 0);
    EXPECT_EQ(positions[2].idx, 0);
    // Looked up first: "cow" stands before dog and before emu.
    ASSERT_TRUE(set.stepSetToNextWord("cow", positions, selection, word));
    // The lookup lands on dog in a and emu in b. The smaller, dog, counts as the word stepped
    // from, so a runs off its end and emu is left.
    EXPECT_EQ(word, "emu");
    EXPECT_EQ(positions[0].idx, -100);

    // cat differs from "cax" in the last letter alone, emu in all three, so cat is the better
    // suggestion.
    positions[0].idx_suggest = 1; // cat
    positions[2].idx_suggest = 2; // emu
    ASSERT_TRUE(set.bestSetSuggestion("cax", positions, selection, word));
    EXPECT_EQ(word, "cat");
    std::vector<DictPosition> none(3);
    none[0].idx = none[2].idx = -100;
    EXPECT_FALSE(set.currentSetWord(none, selection, word));
}

TEST(DictSetTest, ReachesResources) {
    struct Case {
        const char *make; // "res" folder, "res.rifo" file, or nothing
        int type;
        bool path;
    };
    // A folder gives type 1, a .rifo file type 0, and neither gives -1. A path can be had from the
    // folder alone.
    const Case cases[] = {{"res", 1, true}, {"res.rifo", 0, false}, {"", -1, false}};
    for (const Case &c : cases) {
        QTemporaryDir dir;
        if (std::string(c.make) == "res") {
            QDir(dir.path()).mkdir(QStringLiteral("res"));
        } else if (*c.make != 0) {
            // Opening for writing creates the file, and the temporary object closes it at once; an
            // empty file is enough to be seen as type 0.
            QFile(dir.filePath(QLatin1String(c.make))).open(QIODevice::WriteOnly);
        }
        testing::internal::CaptureStdout();
        DictSet set(false, 0, 0);
        ASSERT_TRUE(set.loadDictionary(dictSetTestWrite(dir.path(), "r", {"a"})));
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(set.resourceStorageTypeAt(0), c.type) << c.make;
        const char *path = set.resourcePathAt(0, "pic.png");
        EXPECT_EQ(path != nullptr, c.path) << c.make;
        if (path != nullptr) {
            // pic.png was not created, so the path is put together without checking that the file
            // exists.
            EXPECT_EQ(std::string(path), dir.path().toStdString() + "/res/pic.png");
        }
        EXPECT_EQ(set.resourceContentAt(0, "pic.png"), nullptr);
    }
}

TEST(DictSetTest, FindsWordsInRecordText) {
    testing::internal::CaptureStdout();
    DictSet set(false, 0, 0);
    ASSERT_TRUE(set.loadDictionary((dictTestSharedFixtures() + "/typed.ifo").toStdString()));
    testing::internal::GetCapturedStdout();
    DictBook &typed = set.book(0);
    int32_t phonetic = 0;
    int32_t picture = 0;
    int32_t suggestion = 0;
    // These must succeed before the table is built, or its rows would silently test entry 0.
    ASSERT_TRUE(typed.index().lookup("phonetic", phonetic, suggestion));
    ASSERT_TRUE(typed.index().lookup("picture", picture, suggestion));
    struct Case {
        int32_t position;
        std::vector<std::string> words;
        bool found;
    };
    // Every word has to be in the record: "speech" alone is found, but together with "music" the
    // answer is false. A position of -1 gives false as well.
    const Case cases[] = {
        {phonetic, {"speech"}, true},
        {phonetic, {"speech", "sounds", "\xc9\x9b"}, true}, // the t field counts
        {phonetic, {"speech", "music"}, false},
        {picture, {"image"}, true},
        {picture, {"P"}, false}, // a picture field is stepped over
        {-1, {"image"}, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(typed.recordContainsWords(c.position, c.words), c.found) << c.position;
    }
}

TEST(DictSetTest, TheLastTenRecordsAreNotReadAgain) {
    testing::internal::CaptureStdout();
    DictSet set(false, 0, 0);
    ASSERT_TRUE(set.loadDictionary((dictTestSharedFixtures() + "/hand.ifo").toStdString()));
    testing::internal::GetCapturedStdout();
    DictBook &hand = set.book(0);
    ASSERT_GE(hand.index().size(), 12);
    std::vector<std::string> first(11);
    for (int32_t p = 0; p < 10; ++p) {
        ASSERT_TRUE(hand.record(p, first[p])) << p;
    }
    EXPECT_EQ(hand.recordReads(), 10u);
    // Going backwards makes record 0 the last one used, although it was the first one read. That
    // difference decides which record is dropped below.
    for (int32_t p = 9; p >= 0; --p) {
        std::string again;
        ASSERT_TRUE(hand.record(p, again)) << p;
        EXPECT_EQ(again, first[p]) << p;
    }
    EXPECT_EQ(hand.recordReads(), 10u) << "all ten came from memory";
    // An eleventh record takes the place of the one read longest ago.
    ASSERT_TRUE(hand.record(10, first[10]));
    std::string record;
    // Record 1 has to be asked for before record 0. It is still held, so the count stays at 11;
    // reading 0 again would push out 1, by then the oldest.
    ASSERT_TRUE(hand.record(1, record));
    EXPECT_EQ(hand.recordReads(), 11u);
    ASSERT_TRUE(hand.record(0, record));
    EXPECT_EQ(record, first[0]);
    // Record 0 was dropped although it was used last, so a hit from memory does not renew a
    // record's place.
    EXPECT_EQ(hand.recordReads(), 12u);
}
