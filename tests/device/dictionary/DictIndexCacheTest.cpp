#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <sys/stat.h>

#include "DeviceRoot.h"
#include "DictBook.h"
#include "DictIndex.h"
#include "DictIndexCache.h"
#include "DictSynonyms.h"
#include "DictTestFiles.h"
#include "PlantedFifo.h"

namespace {

std::string dictIndexCacheTestRead(const std::string &path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        return std::string();
    }
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void dictIndexCacheTestWrite(const std::string &path, const std::string &bytes) {
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// Sets a file's modification time to seconds and nanoseconds.
void dictIndexCacheTestTouch(const std::string &path, time_t seconds, long nanoseconds) {
    struct timespec times[2];
    times[0].tv_sec = times[1].tv_sec = seconds;
    times[0].tv_nsec = times[1].tv_nsec = nanoseconds;
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

std::string dictIndexCacheTestWords(std::initializer_list<uint32_t> words) {
    std::string out;
    for (uint32_t w : words) {
        out.append(reinterpret_cast<const char *>(&w), 4);
    }
    return out;
}

// An index of count entries "w0000", "w0001", ... each with a record of
// size 1 at its own offset.
std::string dictIndexCacheTestIndex(int count, const char *prefix = "w") {
    std::string out;
    for (int i = 0; i < count; ++i) {
        char key[32];
        std::snprintf(key, sizeof key, "%s%04d", prefix, i);
        out += key;
        out += '\0';
        const char numbers[8] = {0, 0, 0, static_cast<char>(i), 0, 0, 0, 1};
        out.append(numbers, 8);
    }
    return out;
}

// A synonym file of count entries "s0000", "s0001", ... each naming the
// index entry of its number (big-endian).
std::string dictIndexCacheTestSynonyms(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        char key[32];
        std::snprintf(key, sizeof key, "s%04d", i);
        out += key;
        out += '\0';
        const char number[4] = {0, 0, 0, static_cast<char>(i)};
        out.append(number, 4);
    }
    return out;
}

// Sets the device root to a temporary folder for one test.
class DictIndexCacheTestRoot {
public:
    DictIndexCacheTestRoot() : saved_(DeviceRoot::root()) {
        DeviceRoot::setRoot(dir_.path().toStdString());
    }
    ~DictIndexCacheTestRoot() { DeviceRoot::setRoot(saved_); }
    std::string sharedFolder() const { return DeviceRoot::dataRoot() + "dict/.cache"; }

private:
    QTemporaryDir dir_;
    std::string saved_;
};

} // namespace

TEST(DictIndexCacheTest, WritesTheLayoutAndMapsItAtTheNextLoad) {
    QTemporaryDir dir;
    dictTestCopyFixtures(dir);
    const std::string idx = dir.filePath(QStringLiteral("hand.idx")).toStdString();
    const long size = static_cast<long>(dictIndexCacheTestRead(idx).size());
    DictIndex first;
    ASSERT_TRUE(first.load(idx, 21, size, true));
    EXPECT_FALSE(first.cacheUsed());
    // By hand: header, url line, zero byte, padding to a multiple of four,
    // then the page offsets of the 21 entries (one page: 0 and the end).
    std::string expected = "StarDict's oft file\nversion=2.4.8\nurl=" + idx + "\n";
    expected += '\0';
    expected.append(4 - expected.size() % 4, '\0');
    expected += dictIndexCacheTestWords({0, static_cast<uint32_t>(size)});
    EXPECT_EQ(dictIndexCacheTestRead(idx + ".oft"), expected);

    DictIndex second;
    ASSERT_TRUE(second.load(idx, 21, size, true));
    EXPECT_TRUE(second.cacheUsed());
    int32_t position = 0;
    int32_t suggestion = 0;
    ASSERT_TRUE(second.lookup("McDonald", position, suggestion));
    EXPECT_STREQ(second.key(position), "McDonald");
    EXPECT_EQ(dictIndexCacheTestRead(idx + ".oft"), expected);
}

TEST(DictIndexCacheTest, PadsTheTextPartWithOneToFourZeroBytes) {
    QTemporaryDir dir;
    // Paths of four lengths in a row cover every remainder.
    for (const char *name : {"a.idx", "ab.idx", "abc.idx", "abcd.idx"}) {
        const std::string idx = dir.filePath(QString::fromLatin1(name)).toStdString();
        DictIndexCache cache(DictIndexCache::PageOffsets);
        const uint32_t table[2] = {0, 9};
        ASSERT_TRUE(cache.write(idx, 0, table, 2));
        const std::string bytes = dictIndexCacheTestRead(idx + ".oft");
        const std::size_t text = DictIndexCache::textPart(0, idx, 0).size();
        const std::size_t padding = bytes.size() - 8 - text - 1;
        EXPECT_GE(padding, 1u) << name;
        EXPECT_LE(padding, 4u) << name;
        EXPECT_EQ((text + 1 + padding) % 4, 0u) << name;
        EXPECT_EQ(bytes.substr(text, 1 + padding), std::string(1 + padding, '\0')) << name;
    }
}

TEST(DictIndexCacheTest, NamesCacheFiles) {
    DictIndexCacheTestRoot root;
    struct Case {
        int kind;
        const char *index;
        int n;
        const char *first;
        const char *shared; // below the shared folder
        const char *numbered;
    };
    const Case cases[] = {
        {0, "/x/ec/words.idx", 2, "/x/ec/words.idx.oft", "/words.idx.oft", "/x/ec/words2%.oft"},
        {0, "/x/ec/words.idx", 3, "/x/ec/words.idx.oft", "/words.idx.oft", "/x/ec/words3%.oft"},
        {1, "/x/ec/words.syn", 2, "/x/ec/words.syn.clt", "/words.syn.clt", "/x/ec/words2%.clt"},
        {2, "/x/ec/a.b.idx", 2, "/x/ec/a.b.idx.7.clt", "/a.b.idx.7.clt", "/x/ec/a.b2idx%.clt"},
        // A name without a dot has no numbered names.
        {0, "/x/ec/words", 2, "/x/ec/words.oft", "/words.oft", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(DictIndexCache::firstName(c.kind, c.index, 7), c.first);
        std::string shared;
        ASSERT_TRUE(DictIndexCache::sharedName(c.kind, c.index, 7, false, shared));
        EXPECT_EQ(shared, root.sharedFolder() + c.shared);
        EXPECT_EQ(DictIndexCache::numberedName(c.kind, c.first, c.index, c.n, 7), c.numbered);
    }
    EXPECT_EQ(DictIndexCache::textPart(1, "/i.idx", -3),
              "StarDict's clt file\nversion=2.4.8\nurl=/i.idx\nfunc=-3\n");
}

TEST(DictIndexCacheTest, RescansStaleOrDamagedCaches) {
    QTemporaryDir dir;
    const std::string idx = dir.filePath(QStringLiteral("w.idx")).toStdString();
    const std::string oft = idx + ".oft";
    const int count = 70; // three pages: 32, 32 and 6 entries
    const std::string index = dictIndexCacheTestIndex(count);
    struct Case {
        const char *what;
        std::string indexBytes;     // the index at the second load
        long nanosecondsAfterCache; // the index's time against the cache's
        std::string cache;          // replaces the written cache unless empty
        bool cacheUsed;
    };
    std::string header = DictIndexCache::textPart(0, idx, 0);
    header += '\0';
    header.append(4 - header.size() % 4, '\0');
    const uint32_t end = static_cast<uint32_t>(index.size());
    const uint32_t page = 32 * 10;
    const Case cases[] = {
        {"valid", index, 0, "", true},
        {"equal time", index, 0, "", true},
        {"index newer by a second", index, 1000000000, "", false},
        // Rewritten within the same second as the cache.
        {"index newer within the second", index, 1, "", false},
        // The same count with longer keys: the table no longer ends at the
        // index's size.
        {"index resized", dictIndexCacheTestIndex(count, "ww"), -1, "", false},
        {"offsets not increasing", index, -1,
         header + dictIndexCacheTestWords({0, page, page, end}), false},
        {"table too short", index, -1, header + dictIndexCacheTestWords({0, page, end}), false},
        {"other header", index, -1,
         "StarDict's clt file" + header.substr(19) +
             dictIndexCacheTestWords({0, page, 2 * page, end}),
         false},
        {"no zero byte", index, -1, std::string(40, 'x'), false},
        {"empty", index, -1, std::string(), false},
    };
    for (const Case &c : cases) {
        QFile::remove(QString::fromStdString(oft));
        dictIndexCacheTestWrite(idx, index);
        {
            DictIndex writer;
            ASSERT_TRUE(writer.load(idx, count, static_cast<long>(index.size()), true)) << c.what;
        }
        if (!c.cache.empty() || std::string(c.what) == "empty") {
            dictIndexCacheTestWrite(oft, c.cache);
        }
        dictIndexCacheTestWrite(idx, c.indexBytes);
        const time_t base = 1700000000;
        dictIndexCacheTestTouch(oft, base, 500);
        if (c.nanosecondsAfterCache < 0) {
            dictIndexCacheTestTouch(idx, base - 10, 0);
        } else {
            const long total = 500 + c.nanosecondsAfterCache;
            dictIndexCacheTestTouch(idx, base + total / 1000000000, total % 1000000000);
        }
        DictIndex reader;
        ASSERT_TRUE(reader.load(idx, count, static_cast<long>(c.indexBytes.size()), false))
            << c.what;
        EXPECT_EQ(reader.cacheUsed(), c.cacheUsed) << c.what;
        // Whatever the cache, the index reads right.
        int32_t position = 0;
        int32_t suggestion = 0;
        const char *key = c.indexBytes == index ? "w0050" : "ww0050";
        EXPECT_TRUE(reader.lookup(key, position, suggestion)) << c.what;
        EXPECT_EQ(position, 50) << c.what;
    }
}

TEST(DictIndexCacheTest, FollowsNumberedNamesInTheSharedFolder) {
    DictIndexCacheTestRoot root;
    QTemporaryDir dir;
    // Two indexes named alike whose folders take no cache file: their first
    // names are folders, so both go to the shared folder.
    std::string paths[2];
    const std::string index = dictIndexCacheTestIndex(40);
    for (int i = 0; i < 2; ++i) {
        const QString folder = dir.filePath(QString::number(i));
        ASSERT_TRUE(QDir().mkpath(folder + "/words.idx.oft"));
        paths[i] = (folder + "/words.idx").toStdString();
        dictIndexCacheTestWrite(paths[i], index);
    }
    const std::string shared = root.sharedFolder();
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 2; ++i) {
            DictIndex reader;
            ASSERT_TRUE(reader.load(paths[i], 40, static_cast<long>(index.size()), true));
            EXPECT_EQ(reader.cacheUsed(), round == 1) << i;
        }
    }
    EXPECT_NE(dictIndexCacheTestRead(shared + "/words.idx.oft").find("url=" + paths[0] + "\n"),
              std::string::npos);
    EXPECT_NE(dictIndexCacheTestRead(shared + "/words2%.oft").find("url=" + paths[1] + "\n"),
              std::string::npos);
    // A shared folder that is a file takes nothing: the load still works.
    QDir(QString::fromStdString(shared)).removeRecursively();
    dictIndexCacheTestWrite(shared, "file");
    DictIndex reader;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(reader.load(paths[0], 40, static_cast<long>(index.size()), true));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Cache update failed."),
              std::string::npos);
}

TEST(DictIndexCacheTest, PagesTheIndex) {
    struct Case {
        int count;
        uint32_t pageWords; // page offsets plus the end
        const char *word;
        bool found;
        int32_t idx;
        int32_t suggestion;
    };
    const Case cases[] = {
        {1, 2, "w0000", true, 0, 0},
        {32, 2, "w0031", true, 31, 31},
        {33, 3, "w0032", true, 32, 32},
        {200, 8, "w0160", true, 160, 160}, // first key of page 5
        // After slot 31 of a page, before the next page's first key.
        {200, 8, "w0063a", false, 64, 63},
        {200, 8, "a", false, 0, 0},
        {200, 8, "x", false, DictIndex::kNoPosition, 199},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        const std::string idx = dir.filePath(QStringLiteral("p.idx")).toStdString();
        const std::string bytes = dictIndexCacheTestIndex(c.count);
        dictIndexCacheTestWrite(idx, bytes);
        for (bool cached : {false, true}) {
            DictIndex index;
            ASSERT_TRUE(index.load(idx, c.count, static_cast<long>(bytes.size()), true));
            EXPECT_EQ(index.cacheUsed(), cached);
            int32_t position = -7;
            int32_t suggestion = -7;
            EXPECT_EQ(index.lookup(c.word, position, suggestion), c.found) << c.word;
            EXPECT_EQ(position, c.idx) << c.word;
            EXPECT_EQ(suggestion, c.suggestion) << c.word;
        }
        EXPECT_EQ(dictIndexCacheTestRead(idx + ".oft").size() % 4, 0u);
        // The text, its zero byte and 1 to 4 bytes of padding (4 when the
        // zero byte already ends on a multiple of four), then the table:
        // how long the text is hangs on the folder's name.
        EXPECT_EQ(dictIndexCacheTestRead(idx + ".oft").size(),
                  ((DictIndexCache::textPart(0, idx, 0).size() + 1) / 4 + 1) * 4 + 4 * c.pageWords);
    }
}

// A large index of long keys: the page search keeps the first keys of its
// upper steps (more than it has room for here) and reads the pages of its
// last steps at once; every second key and the gaps between them are found
// where they stand, in a file and in memory, twice over.
TEST(DictIndexCacheTest, SearchesALargeIndexOfLongKeys) {
    const int count = 20000;
    const std::string prefix(200, 'k');
    auto key = [&](int n) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%06d", n);
        return prefix + digits;
    };
    std::string bytes;
    for (int i = 0; i < count; ++i) {
        bytes += key(2 * i);
        bytes += '\0';
        const char numbers[8] = {0, 0, 0, 0, 0, 0, 0, 1};
        bytes.append(numbers, 8);
    }
    QTemporaryDir dir;
    const std::string idx = dir.filePath(QStringLiteral("long.idx")).toStdString();
    dictIndexCacheTestWrite(idx, bytes);
    DictIndex file;
    ASSERT_TRUE(file.load(idx, count, static_cast<long>(bytes.size()), false));
    DictIndex memory;
    ASSERT_TRUE(memory.parse(bytes, count));
    for (const DictIndex *index : {&file, &memory}) {
        for (int round = 0; round < 2; ++round) {
            for (int i = round; i < count; i += 7) {
                int32_t position = -7;
                int32_t suggestion = -7;
                ASSERT_TRUE(index->lookup(key(2 * i).c_str(), position, suggestion)) << i;
                ASSERT_EQ(position, i);
                ASSERT_FALSE(index->lookup(key(2 * i + 1).c_str(), position, suggestion)) << i;
                ASSERT_EQ(position, i + 1 < count ? i + 1 : DictIndex::kNoPosition) << i;
            }
        }
    }
}

// Once a search's upper steps have their first keys kept, a look-up reads
// only about the page it ends on, not every page its last steps could meet
// (1,000 pages of 32 entries, 512 bytes each).
TEST(DictIndexCacheTest, ALookUpReadsLittleMoreThanItsPageOnceTheUpperKeysAreKept) {
    const int count = 32000;
    auto key = [](int n) {
        char text[16];
        std::snprintf(text, sizeof text, "w%06d", n);
        return std::string(text);
    };
    std::string bytes;
    for (int i = 0; i < count; ++i) {
        bytes += key(2 * i);
        bytes.append(9, '\0'); // the NUL, then offset and size
    }
    QTemporaryDir dir;
    const std::string idx = dir.filePath(QStringLiteral("w.idx")).toStdString();
    dictIndexCacheTestWrite(idx, bytes);
    DictIndex index;
    ASSERT_TRUE(index.load(idx, count, static_cast<long>(bytes.size()), false));
    int32_t position = 0;
    int32_t suggestion = 0;
    for (int i = 0; i < count; i += 16) {
        ASSERT_TRUE(index.lookup(key(2 * i).c_str(), position, suggestion)) << i;
    }
    const uint64_t before = index.bytesRead();
    int lookups = 0;
    for (int i = 5; i < count; i += 97, lookups += 2) {
        ASSERT_TRUE(index.lookup(key(2 * i).c_str(), position, suggestion)) << i;
        ASSERT_EQ(position, i);
        ASSERT_FALSE(index.lookup(key(2 * i + 1).c_str(), position, suggestion)) << i;
        ASSERT_EQ(position, i + 1);
    }
    EXPECT_LT((index.bytesRead() - before) / static_cast<uint64_t>(lookups), 2u * 32 * 16);
}

TEST(DictIndexCacheTest, ADamagedPageFailsOnlyItsReads) {
    QTemporaryDir dir;
    const std::string idx = dir.filePath(QStringLiteral("d.idx")).toStdString();
    std::string bytes = dictIndexCacheTestIndex(100);
    dictIndexCacheTestWrite(idx, bytes);
    {
        DictIndex writer;
        ASSERT_TRUE(writer.load(idx, 100, static_cast<long>(bytes.size()), true));
    }
    // The same size and times, but page 1 (entries 32 to 63) is damaged.
    // Entries 40 to 45 become one long key.
    bytes.replace(14 * 40, 14 * 6, std::string(14 * 6, 'x'));
    dictIndexCacheTestWrite(idx, bytes);
    dictIndexCacheTestTouch(idx, 1700000000, 0);
    dictIndexCacheTestTouch(idx + ".oft", 1700000000, 0);
    DictIndex index;
    ASSERT_TRUE(index.load(idx, 100, static_cast<long>(bytes.size()), false));
    ASSERT_TRUE(index.cacheUsed());
    int32_t position = 0;
    int32_t suggestion = 0;
    EXPECT_FALSE(index.lookup("w0040", position, suggestion));
    EXPECT_STREQ(index.key(40), "");
    uint32_t offset = 0;
    uint32_t size = 0;
    EXPECT_FALSE(index.record(40, offset, size));
    EXPECT_TRUE(index.lookup("w0070", position, suggestion));
    EXPECT_EQ(position, 70);
    // Without the cache the scan refuses the file.
    DictIndex scanned;
    QFile::remove(QString::fromStdString(idx + ".oft"));
    EXPECT_FALSE(scanned.load(idx, 100, static_cast<long>(bytes.size()), false));
}

// Whatever was planted at an index's cache name (a link to another file, a
// link to nowhere, a pipe), the load neither waits nor writes through it:
// the cache is a new file renamed over the name, nothing else on the device
// changes, and the next load maps it.
TEST(DictIndexCacheTest, APlantedCacheNameIsReplacedNeverWrittenThrough) {
    DictIndexCacheTestRoot root;
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    const std::string elsewhere = folder + "/elsewhere";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(elsewhere)));
    const std::string precious = elsewhere + "/precious";
    const int count = 40;
    const std::string index = dictIndexCacheTestIndex(count);
    const std::string synonyms = dictIndexCacheTestSynonyms(count);
    const std::string idx = folder + "/words.idx";
    const std::string syn = folder + "/words.syn";
    dictIndexCacheTestWrite(idx, index);
    dictIndexCacheTestWrite(syn, synonyms);
    struct Plant {
        const char *what;
        std::function<void(const std::string &)> plant;
    };
    const Plant plants[] = {
        {"a link to another file",
         [&precious](const std::string &name) { std::filesystem::create_symlink(precious, name); }},
        {"a link to nowhere",
         [&elsewhere](const std::string &name) {
             std::filesystem::create_symlink(elsewhere + "/made", name);
         }},
        {"a pipe", [](const std::string &) {}},
    };
    // Each load through what the dictionary calls: the index, then its
    // synonyms.
    const std::function<bool(bool &)> loads[] = {
        [&idx, &index](bool &used) {
            DictIndex reader;
            const bool loaded = reader.load(idx, count, static_cast<long>(index.size()), true);
            int32_t position = 0;
            int32_t suggestion = 0;
            used = reader.cacheUsed();
            return loaded && reader.lookup("w0033", position, suggestion) && position == 33;
        },
        [&syn](bool &used) {
            DictSynonyms reader;
            const bool loaded = reader.load(syn, count, count, true);
            int32_t position = 0;
            used = reader.cacheUsed();
            return loaded && reader.lookup("s0033", position) &&
                   reader.indexPosition(position) == 33;
        },
    };
    const std::string names[] = {idx + ".oft", syn + ".oft"};
    for (int which = 0; which < 2; ++which) {
        const std::string &name = names[which];
        for (const Plant &p : plants) {
            dictIndexCacheTestWrite(precious, "the owner's own bytes");
            QFile::remove(QString::fromStdString(elsewhere + "/made"));
            QFile::remove(QString::fromStdString(name));
            const bool pipe = std::string(p.what) == "a pipe";
            std::unique_ptr<PlantedFifo> fifo;
            if (pipe) {
                fifo.reset(new PlantedFifo(name));
                ASSERT_TRUE(fifo->planted());
            } else {
                p.plant(name);
            }
            bool used = true;
            testing::internal::CaptureStdout();
            EXPECT_TRUE(loads[which](used)) << name << ": " << p.what;
            testing::internal::GetCapturedStdout();
            EXPECT_FALSE(used) << name << ": " << p.what;
            if (fifo) {
                EXPECT_FALSE(fifo->waitedOn()) << name;
                fifo.reset();
            }
            struct stat st;
            const bool replaced = ::lstat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode);
            EXPECT_TRUE(replaced) << name << ": " << p.what;
            if (!replaced && pipe) {
                // Left standing, it would hold the next load for good.
                QFile::remove(QString::fromStdString(name));
            }
            EXPECT_EQ(dictIndexCacheTestRead(precious), "the owner's own bytes") << p.what;
            EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(elsewhere + "/made"))) << p.what;
            EXPECT_EQ(QDir(QString::fromStdString(elsewhere))
                          .entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                      QStringList{QStringLiteral("precious")})
                << p.what;
            testing::internal::CaptureStdout();
            EXPECT_TRUE(loads[which](used)) << name << ": " << p.what;
            testing::internal::GetCapturedStdout();
            EXPECT_TRUE(used) << name << ": " << p.what;
        }
    }
    // No temporary is left beside the index, and nothing went to the
    // shared folder.
    EXPECT_EQ(
        QDir(QString::fromStdString(folder)).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
        (QStringList{QStringLiteral("elsewhere"), QStringLiteral("words.idx"),
                     QStringLiteral("words.idx.oft"), QStringLiteral("words.syn"),
                     QStringLiteral("words.syn.oft")}));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(root.sharedFolder())));
}

// A cache at its name that is a link to a sound cache of the index is not
// followed: the index is read, and the link replaced by a file of its own.
TEST(DictIndexCacheTest, ALinkToASoundCacheIsNotFollowed) {
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    const int count = 40;
    const std::string index = dictIndexCacheTestIndex(count);
    const std::string idx = folder + "/words.idx";
    dictIndexCacheTestWrite(idx, index);
    {
        DictIndex writer;
        ASSERT_TRUE(writer.load(idx, count, static_cast<long>(index.size()), true));
    }
    const std::string theirs = folder + "/theirs.oft";
    ASSERT_TRUE(
        QFile::rename(QString::fromStdString(idx + ".oft"), QString::fromStdString(theirs)));
    std::filesystem::create_symlink(theirs, idx + ".oft");
    DictIndex reader;
    ASSERT_TRUE(reader.load(idx, count, static_cast<long>(index.size()), false));
    EXPECT_FALSE(reader.cacheUsed());
}
