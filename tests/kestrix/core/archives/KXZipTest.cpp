/*
 * Checks how zip archives are listed and read, over fixture files through engine paths and over
 * archives built in memory from local file headers. Opening a member makes the archive stream walk
 * its headers once; the entries found are kept on that stream as user data, and later members and
 * listings use them. The walk has to cope with sizes that stand only after the data, with Zip64
 * sizes and with headers that lie. Members deliver what can be read and report a wrong CRC-32,
 * undecodable data or a cut as an error flag after reading.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ArchiveTestSupport.h"
#include "KXArchiveListing.h"
#include "KXDir.h"
#include "KXLogger.h"
#include "KXMemoryInputStream.h"
#include "KXZipDir.h"
#include "KXZipEntryCache.h"
#include "KXZipInputStream.h"

using namespace archivetest;
using namespace compressiontest;

namespace {

class KXZipTest : public testing::Test {
protected:
    // Needed before any engine path is opened, so it runs for each test anew.
    void SetUp() override { installTestFSManager(); }

    // Names come from KXZipDir; the optional pointer receives whether the archive was found
    // damaged.
    static std::vector<std::string> listing(const std::string &path, bool *damaged = nullptr) {
        return archiveListing<KXZipDir>(path, damaged);
    }
};

// A member stream over an archive held in memory.
struct MemoryZip {
    // The plain pointer is initialised first, as it is declared first, and the shared one is built
    // from it.
    explicit MemoryZip(const std::string &bytes)
        : memory(new KXMemoryInputStream(bytes)), archive(memory) {}
    // The errors are asked for after the member was read to its end, because a CRC-32 can be
    // judged only when all bytes have passed. A member that does not open leaves the result at its
    // defaults.
    ReadResult read(const std::string &name, std::size_t chunk = 4096) {
        ReadResult result;
        KXZipInputStream member(archive, name);
        result.opened = member.open();
        if (result.opened) {
            result.bytes = readAll(member, chunk);
            result.damaged = member.hasErrors();
        }
        return result;
    }
    // Gives tests the memory stream's own counters and state, such as reads() and isOpen(). The
    // shared pointer below keeps the object alive.
    KXMemoryInputStream *memory;
    KXSharedPtr<KXInputStream> archive;
};

TEST_F(KXZipTest, EveryWriterGivesTheSameMembers) {
    const ReadResult a = readPath(fixture("mixed.zip:a.txt"));
    // An assertion, not an expectation: these bytes are the reference for the loop below, which
    // would mean little without them.
    ASSERT_TRUE(a.opened);
    EXPECT_FALSE(a.damaged);
    EXPECT_EQ(a.bytes.compare(0, 12, "000001 alpha"), 0);
    EXPECT_EQ(std::count(a.bytes.begin(), a.bytes.end(), '\n'), 40);
    const ReadResult big = readPath(fixture("mixed.zip:big.txt"));
    EXPECT_EQ(std::count(big.bytes.begin(), big.bytes.end(), '\n'), 900);

    // Sizes after the data, written to a pipe, nested in a tar.gz or a zip;
    // Zip64 sizes in the extra field, with descriptors of 8-byte sizes.
    for (const char *path :
         {"descriptors.zip:a.txt", "streamed.zip:a.txt", "nested.zip:pack.tar.gz:plain.txt",
          "nested.zip:mixed.zip:a.txt", "zip64.zip:a.txt", "zip64-streamed.zip:a.txt"}) {
        const ReadResult other = readPath(fixture(path));
        EXPECT_TRUE(other.opened) << path;
        EXPECT_FALSE(other.damaged) << path;
        EXPECT_TRUE(other.bytes == a.bytes) << path;
    }
    for (const char *path : {"descriptors.zip:big.txt", "streamed.zip:big.txt", "zip64.zip:big.txt",
                             "zip64-streamed.zip:big.txt"}) {
        // The reference has 900 lines, so a member that did not open, with its empty bytes, cannot
        // match it.
        EXPECT_TRUE(readPath(fixture(path)).bytes == big.bytes) << path;
    }
    const ReadResult stored = readPath(fixture("mixed.zip:stored.txt"));
    for (const char *path : {"zip64.zip:stored.txt", "zip64-streamed.zip:stored.txt"}) {
        const ReadResult other = readPath(fixture(path));
        EXPECT_FALSE(other.damaged) << path;
        EXPECT_TRUE(other.bytes == stored.bytes) << path;
    }
}

TEST_F(KXZipTest, EmptyStoredMembersReadAsEmpty) {
    for (const char *path :
         {"mixed.zip:empty.txt", "descriptors.zip:empty.txt", "unseekable.zip:empty.txt"}) {
        const ReadResult empty = readPath(fixture(path));
        // Empty bytes alone would not tell an empty member from one that failed to open.
        EXPECT_TRUE(empty.opened) << path;
        EXPECT_EQ(empty.bytes, "") << path;
        EXPECT_FALSE(empty.damaged) << path;
    }
    // With no data between them, the header of "next" follows the name of "empty" directly; the
    // walk must go on there and not take size 0 for the end.
    MemoryZip zip(storedEntry("empty", "").bytes() + storedEntry("next", "after").bytes() +
                  centralDirectoryStart());
    EXPECT_EQ(zip.read("empty").bytes, "");
    EXPECT_EQ(zip.read("next").bytes, "after");
}

TEST_F(KXZipTest, ListsEveryEntryOnceInByteOrder) {
    bool damaged = true;
    // Folder entries such as "dir/" are listed here, unlike in tar archives. "dir/" comes before
    // "dir/b.txt" because a prefix sorts first.
    EXPECT_EQ(listing(fixture("mixed.zip"), &damaged),
              (std::vector<std::string>{"a.txt", "big.txt", "caf\xc3\xa9.txt", "dir/", "dir/b.txt",
                                        "empty.txt", "stored.txt", "tail.txt"}));
    EXPECT_FALSE(damaged);
    // The later of two entries of one name is the one read.
    EXPECT_EQ(listing(fixture("unseekable.zip")),
              (std::vector<std::string>{"deflated.txt", "empty.txt", "stored.txt", "twice.txt"}));
    // The listing holds the name once, and reading it gives the second entry's content.
    EXPECT_EQ(readPath(fixture("unseekable.zip:twice.txt")).bytes,
              "the second twice.txt, which wins\n");
}

TEST_F(KXZipTest, NamesAreMatchedByteForByte) {
    // The bytes C3 A9 are the composed form of the letter in UTF-8; the decomposed form below is
    // an 'e' followed by CC 81.
    EXPECT_EQ(readPath(fixture("mixed.zip:caf\xc3\xa9.txt")).bytes, "caf\xc3\xa9 au lait\n");
    // The same name decomposed, or in other case, is another name.
    EXPECT_FALSE(readPath(fixture("mixed.zip:cafe\xcc\x81.txt")).opened);
    EXPECT_FALSE(readPath(fixture("mixed.zip:A.txt")).opened);
    // exists() has to agree with opening: neither may fold case.
    EXPECT_FALSE(KXFile(fixture("mixed.zip:A.txt")).exists());
    EXPECT_TRUE(KXFile(fixture("mixed.zip:dir/b.txt")).exists());
}

TEST_F(KXZipTest, SizesAfterTheDataAreFoundByTheWalk) {
    for (const char *archive : {"descriptors.zip", "streamed.zip", "unseekable.zip"}) {
        for (const std::string &name : listing(fixture(archive))) {
            const KXSharedPtr<KXInputStream> stream =
                KXFile(fixture(archive) + ":" + name).openInputStream();
            ASSERT_TRUE(stream->open()) << archive << ":" << name;
            // Taken before any byte is read, so the size must already be known from the walk,
            // although the local header leaves it out.
            const std::size_t size = stream->openedSize();
            EXPECT_EQ(readAll(*stream).size(), size) << archive << ":" << name;
            EXPECT_FALSE(hasErrors(*stream)) << archive << ":" << name;
        }
    }
    std::string stored;
    for (int i = 0; i < 20; ++i) {
        // Twenty lines of 21 bytes, 420 in all.
        stored += "stored without sizes\n";
    }
    EXPECT_EQ(readPath(fixture("unseekable.zip:stored.txt")).bytes, stored);
}

TEST_F(KXZipTest, DescriptorsAfterDeflatedAndStoredData) {
    const std::string first = sampleText(70000, 3);
    const std::string second = "stored, sizes after the data";
    ZipEntry deflated = deflatedEntry("deflated", first);
    // Bit 3 of the flags says that the CRC-32 and the sizes follow the data in a descriptor, so
    // the header's own fields are set to zero.
    deflated.flags = 8;
    deflated.crc = deflated.compressedSize = deflated.uncompressedSize = 0;
    ZipEntry stored = storedEntry("stored", second);
    stored.flags = 8;
    // Stored data has no end mark as deflated data has, so here the end can only be found by way
    // of the descriptor.
    stored.crc = stored.compressedSize = stored.uncompressedSize = 0;
    // The length of the deflated data is taken from the data itself, because the entry's size
    // field was just cleared.
    const std::string good =
        deflated.bytes() + dataDescriptor(first, static_cast<std::uint32_t>(deflated.data.size())) +
        stored.bytes() + dataDescriptor(second, second.size()) +
        storedEntry("last", "last").bytes() + centralDirectoryStart();
    MemoryZip zip(good);
    EXPECT_EQ(zip.read("deflated").bytes, first);
    EXPECT_FALSE(zip.read("deflated").damaged);
    EXPECT_EQ(zip.read("stored").bytes, second);
    EXPECT_EQ(zip.read("last").bytes, "last");

    // The CRC-32 of a descriptor that does not match its data.
    std::string badCrc = good;
    // The length of header, name and data, which is where the descriptor starts. Four bytes
    // further, past the signature, lies the lowest byte of the CRC-32, and one flipped bit makes
    // it wrong.
    const std::size_t descriptor = deflated.bytes().size();
    badCrc[descriptor + 4] = static_cast<char>(badCrc[descriptor + 4] ^ 1);
    MemoryZip bad(badCrc);
    const ReadResult result = bad.read("deflated");
    // All the bytes are delivered; only the flag tells that they do not match the check value.
    EXPECT_EQ(result.bytes, first);
    EXPECT_TRUE(result.damaged);
}

TEST_F(KXZipTest, StoredEntryWithDifferingSizesUsesTheUncompressedOne) {
    ZipEntry entry = storedEntry("odd", "twelve bytes");
    // The header now says 10 compressed and 12 uncompressed bytes. Stored data should have one
    // size, and 12 is right here: with 10 the text would end two bytes early.
    entry.compressedSize = 10;
    // Done before the archive is read, so that messages of the class "zip" are written out and the
    // capture has something to catch.
    KXLogger::Instance().registerClass("zip");
    // The capture has to begin before the read that logs the message.
    testing::internal::CaptureStderr();
    MemoryZip zip(entry.bytes() + centralDirectoryStart());
    const ReadResult result = zip.read("odd");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(result.bytes, "twelve bytes");
    EXPECT_FALSE(result.damaged);
    EXPECT_NE(log.find("zip: Different compressed & uncompressed size for stored entry; the "
                       "uncompressed one will be used.\n"),
              std::string::npos);
}

TEST_F(KXZipTest, OtherMethodsAreListedButNotOpened) {
    // The walk steps over data it cannot decode, so the entry after it is still found and, as
    // checked below, opened.
    EXPECT_EQ(listing(fixture("method12.zip")), (std::vector<std::string>{"a.txt", "tail.txt"}));
    EXPECT_FALSE(readPath(fixture("method12.zip:a.txt")).opened);
    EXPECT_TRUE(readPath(fixture("method12.zip:tail.txt")).opened);
}

TEST_F(KXZipTest, ByteByByteSkipsAndSeeksGiveTheSameBytes) {
    for (const char *path : {"mixed.zip:big.txt", "mixed.zip:stored.txt"}) {
        // A chunk of 1 MiB gives the reference, read in large pieces; the passes below read the
        // same member in pieces of 1 and 1000 bytes.
        const std::string whole = readPath(fixture(path), 1 << 20).bytes;
        const KXSharedPtr<KXInputStream> stream = KXFile(fixture(path)).openInputStream();
        ASSERT_TRUE(stream->open());
        EXPECT_EQ(stream->openedSize(), whole.size());
        EXPECT_TRUE(readAll(*stream, 1) == whole) << path;
        EXPECT_FALSE(hasErrors(*stream));
        // The stream is at its end here. Reading again must give the same bytes, also for a member
        // that has to be decoded anew from its start.
        stream->seek(0, true);
        EXPECT_EQ(stream->offset(), 0u);
        EXPECT_TRUE(readAll(*stream, 1000) == whole) << path;
        // A target before the start ends at 0 and is not an error.
        stream->seek(-5, true);
        EXPECT_EQ(stream->offset(), 0u);
        // Relative to offset 0, so it skips 100 bytes without reading them. The read of 20 then
        // ends at 120, and the seek to 50 goes backwards from there.
        stream->seek(100, false);
        char buffer[20];
        ASSERT_EQ(stream->read(buffer, 20), 20u);
        EXPECT_EQ(std::string(buffer, 20), whole.substr(100, 20));
        stream->seek(50, true);
        ASSERT_EQ(stream->read(buffer, 20), 20u);
        EXPECT_EQ(std::string(buffer, 20), whole.substr(50, 20));
    }
}

TEST_F(KXZipTest, MembersOfOneArchiveStreamShareOneWalk) {
    MemoryZip zip(storedEntry("a", "first").bytes() + deflatedEntry("b", "second").bytes() +
                  centralDirectoryStart());
    // Nothing is walked when the archive stream is made; the first member that is opened causes
    // it.
    EXPECT_TRUE(zip.archive->getUserData("zipEntryMap").isNull());
    EXPECT_EQ(zip.read("a").bytes, "first");
    const KXSharedPtr<KXUserData> walked = zip.archive->getUserData("zipEntryMap");
    ASSERT_FALSE(walked.isNull());
    // The memory stream records its reads, so the difference taken later counts just those of the
    // second member.
    const std::size_t readsAfterFirst = zip.memory->reads().size();
    EXPECT_EQ(zip.read("b").bytes, "second");
    EXPECT_EQ(zip.archive->getUserData("zipEntryMap").get(), walked.get());
    // The second member read its own data only: no second walk.
    EXPECT_LE(zip.memory->reads().size() - readsAfterFirst, 4u);

    // Through file names: members opened while the archive's stream is held
    // reuse its walk.
    const KXSharedPtr<KXInputStream> archive = KXFile(fixture("mixed.zip")).openInputStream();
    EXPECT_TRUE(readPath(fixture("mixed.zip:a.txt")).opened);
    const KXSharedPtr<KXUserData> cache = archive->getUserData("zipEntryMap");
    ASSERT_FALSE(cache.isNull());
    EXPECT_TRUE(readPath(fixture("mixed.zip:tail.txt")).opened);
    listing(fixture("mixed.zip"));
    // Neither a further member nor a listing replaced the entries found first.
    EXPECT_EQ(archive->getUserData("zipEntryMap").get(), cache.get());
}

TEST_F(KXZipTest, OnlyAnOpenedMemberClosesTheSharedStream) {
    MemoryZip zip(storedEntry("a", "first").bytes() + centralDirectoryStart());
    ASSERT_TRUE(zip.archive->open());
    { KXZipInputStream unopened(zip.archive, "a"); }
    // A member that was never opened has not taken part in the stream's use, so its destruction
    // must leave the stream open.
    EXPECT_TRUE(zip.memory->isOpen());
    {
        // A failed open counts as not opened, and the stream must still serve the next member
        // after it.
        KXZipInputStream missing(zip.archive, "missing");
        EXPECT_FALSE(missing.open());
    }
    KXZipInputStream member(zip.archive, "a");
    ASSERT_TRUE(member.open());
    member.close();
    EXPECT_FALSE(zip.memory->isOpen());
    char byte;
    // After close() a read gives 0 bytes and does not open the archive again.
    EXPECT_EQ(member.read(&byte, 1), 0u);
}

// The walk begins at the first byte and does not search for a header further on, so other bytes in
// front hide all entries and count as damage.
TEST_F(KXZipTest, AStubBeforeTheFirstHeaderListsNothing) {
    bool damaged = false;
    EXPECT_TRUE(listing(fixture("stub.zip"), &damaged).empty());
    EXPECT_TRUE(damaged);
    EXPECT_FALSE(readPath(fixture("stub.zip:a.txt")).opened);
}

TEST_F(KXZipTest, DamagedArchivesDeliverWhatTheyHaveAndSaySo) {
    const std::string stored = readPath(fixture("mixed.zip:stored.txt")).bytes;
    const std::string big = readPath(fixture("mixed.zip:big.txt")).bytes;
    // The pointer is set where the member is cut short and its beginning can be compared with the
    // whole text; elsewhere it is null.
    const struct {
        const char *path;
        const std::string *whole;
    } cases[] = {
        {"bad-crc.zip:stored.txt", nullptr}, {"cut-stored.zip:stored.txt", &stored},
        {"cut-deflated.zip:big.txt", &big},  {"bad-deflate.zip:a.txt", nullptr},
        {"huge-size.zip:tail.txt", nullptr},
    };
    for (const auto &c : cases) {
        const ReadResult result = readPath(fixture(c.path));
        EXPECT_TRUE(result.opened) << c.path;
        EXPECT_TRUE(result.damaged) << c.path;
        // Deflated data may grow beyond the size of the archive, so the two paths with "deflate"
        // in them are left out of this limit.
        if (std::string(c.path).find("deflate") == std::string::npos) {
            // Stored data is never more than what the archive holds.
            EXPECT_LE(result.bytes.size(), KXFile(fixture(c.path)).size()) << c.path;
        }
        // A cut member must be shorter than the whole one and equal to its beginning, so no
        // made-up bytes are added to fill the stated size.
        if (c.whole != nullptr) {
            EXPECT_LT(result.bytes.size(), c.whole->size()) << c.path;
            EXPECT_TRUE(result.bytes == c.whole->substr(0, result.bytes.size())) << c.path;
        }
    }
    // The entries before the damage are whole.
    for (const char *path : {"cut-deflated.zip:a.txt", "cut-header.zip:stored.txt",
                             "bad-crc.zip:a.txt", "huge-size.zip:stored.txt"}) {
        const ReadResult result = readPath(fixture(path));
        EXPECT_TRUE(result.opened) << path;
        EXPECT_FALSE(result.damaged) << path;
    }
    for (const char *archive : {"cut-deflated.zip", "cut-stored.zip", "cut-header.zip",
                                "long-name.zip", "huge-size.zip"}) {
        bool damaged = false;
        listing(fixture(archive), &damaged);
        // The listing reports the damage even where some of the members read without errors.
        EXPECT_TRUE(damaged) << archive;
    }
    // The walk cannot get past the header with the long name, so the entry behind it is not found.
    EXPECT_FALSE(readPath(fixture("long-name.zip:tail.txt")).opened);
}

// A reader that takes a member whatever its CRC-32 says spares computing
// it; a member that does not decode or is cut short still says so.
TEST_F(KXZipTest, SparedCheckValuesLeaveOnlyTheCheckValueUnchecked) {
    const std::string text = sampleText(70000);
    ZipEntry storedBad = storedEntry("stored-bad-crc", text);
    // Flipping one bit leaves the data whole and only the check value wrong.
    storedBad.crc ^= 1;
    ZipEntry deflatedBad = deflatedEntry("deflated-bad-crc", text);
    deflatedBad.crc ^= 1;
    ZipEntry cut = deflatedEntry("deflated-cut", text);
    cut.data = cut.data.substr(0, cut.data.size() / 2);
    // The size is set to the shortened length, so the header fits its data and the next header
    // would be found. What is left to notice is that the deflated data stops before its end mark.
    cut.compressedSize = static_cast<std::uint32_t>(cut.data.size());
    const std::string zip = storedEntry("stored", text).bytes() +
                            deflatedEntry("deflated", text).bytes() + storedBad.bytes() +
                            deflatedBad.bytes() + cut.bytes();
    // Sparing changes the outcome only for the two wrong check values; the cut member is damaged
    // either way.
    const struct {
        const char *name;
        bool damagedWhenChecked;
        bool damagedWhenSpared;
    } cases[] = {
        {"stored", false, false},        {"deflated", false, false},
        {"stored-bad-crc", true, false}, {"deflated-bad-crc", true, false},
        {"deflated-cut", true, true},
    };
    for (const auto &c : cases) {
        for (const bool spared : {false, true}) {
            // A new archive for each combination, so nothing kept on the stream passes from one to
            // the next.
            MemoryZip memory(zip);
            KXZipInputStream member(memory.archive, c.name);
            if (spared) {
                // Chosen before the first open, so that the whole member is read under it.
                KXCheckedInputStream::spareCheckValues(member);
            }
            // Twice: the choice holds for a second opening too.
            for (int pass = 0; pass < 2; ++pass) {
                ASSERT_TRUE(member.open()) << c.name;
                const std::string bytes = readAll(member, 1000);
                EXPECT_EQ(member.hasErrors(), spared ? c.damagedWhenSpared : c.damagedWhenChecked)
                    << c.name << (spared ? " spared" : " checked");
                // Where no damage is expected the text must be complete, which includes the
                // members with a wrong CRC-32 when it is spared.
                if (!(spared ? c.damagedWhenSpared : c.damagedWhenChecked)) {
                    EXPECT_TRUE(bytes == text) << c.name;
                }
                member.close();
            }
        }
    }
}

TEST_F(KXZipTest, HeadersThatLieAboutLengthsFailCleanly) {
    const ZipEntry good = storedEntry("good", "good data");
    const std::string tail = good.bytes() + centralDirectoryStart();

    // A deflated entry whose data ends before its end mark.
    ZipEntry cut = deflatedEntry("cut", sampleText(5000));
    cut.flags = 8;
    cut.data = cut.data.substr(0, cut.data.size() / 2);
    MemoryZip cutZip(cut.bytes());
    EXPECT_TRUE(cutZip.read("cut").damaged);

    // A stored entry with sizes after the data and no descriptor to be found.
    ZipEntry lost = storedEntry("lost", "no descriptor follows");
    lost.flags = 8;
    lost.compressedSize = lost.uncompressedSize = 0;
    // The good entry comes first. The data of "lost" runs to the end of the archive, so the search
    // for its descriptor has to end there.
    MemoryZip lostZip(good.bytes() + lost.bytes());
    const ReadResult lostResult = lostZip.read("lost");
    EXPECT_TRUE(lostResult.damaged);
    EXPECT_EQ(lostZip.read("good").bytes, "good data");

    // Sizes at the limits of 32 bits, which a backward seek or an overflow
    // would turn into an endless walk.
    for (const std::uint32_t size : {0xFFFFFFFFu, 0x80000000u, 0x7FFFFFFFu}) {
        // As signed 32-bit numbers these sizes are -1, the lowest and the highest value, so adding
        // one to a position could lead backwards or overflow.
        ZipEntry huge = storedEntry("huge", "x");
        huge.compressedSize = huge.uncompressedSize = size;
        MemoryZip zip(good.bytes() + huge.bytes() + tail);
        EXPECT_EQ(zip.read("good").bytes, "good data") << size;
        const ReadResult result = zip.read("huge");
        // Refusing the member and reading it with an error are both accepted; only passing it off
        // as whole is not.
        EXPECT_TRUE(!result.opened || result.damaged) << size;
        ZipEntry deflated = deflatedEntry("huge", "x");
        // Only the compressed size lies here; the uncompressed one stays at 1.
        deflated.compressedSize = size;
        MemoryZip deflatedZip(deflated.bytes() + tail);
        const ReadResult deflatedResult = deflatedZip.read("huge");
        EXPECT_TRUE(!deflatedResult.opened || deflatedResult.damaged) << size;
    }

    // Every header of an archive cut at every length.
    const std::string whole =
        storedEntry("one", "first").bytes() + deflatedEntry("two", sampleText(3000)).bytes() + tail;
    // The lengths go up in steps of 7 and start at 0, the empty archive. The cuts fall within
    // headers, names and data alike, and each read has to return.
    for (std::size_t length = 0; length < whole.size(); length += 7) {
        MemoryZip zip(whole.substr(0, length));
        for (const char *name : {"one", "two", "good"}) {
            const ReadResult result = zip.read(name);
            // 3000 is the length of the longest member, "two", so no cut may yield more than the
            // archive ever held for one name.
            EXPECT_LE(result.bytes.size(), 3000u);
        }
    }
}

} // namespace
