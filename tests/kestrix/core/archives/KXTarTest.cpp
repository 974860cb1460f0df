/*
 * Checks how tar archives are listed and read, over fixture files through engine paths such as
 * "gnu.tar:short.txt" and over archives put together in memory. A MemoryTar holds one archive
 * stream; names come from the header cache kept as user data on that stream, and each read opens a
 * new member stream over the same one, so they share one walk of the headers. Tar headers and data
 * lie in 512-byte blocks, and many cases depend on exact offsets and padding. Damage must show up
 * as a flag while the entries before it stay readable.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ArchiveTestSupport.h"
#include "KXArchiveListing.h"
#include "KXDir.h"
#include "KXMemoryInputStream.h"
#include "KXTarDir.h"
#include "KXTarHeaderCache.h"
#include "KXTarInputStream.h"

using namespace archivetest;
using namespace compressiontest;

namespace {

// 146 + 4 = 150 characters, more than the 100 bytes a tar header has for a name, so the entry
// needs a long-name record before it.
const std::string LONG150 = std::string(146, 'n') + ".txt";
const std::string DIR99 = std::string(99, 'd');
// Four folders of 99 characters with their slashes make 400, and the 107 of the file name bring
// the path to 507.
const std::string LONG511 =
    DIR99 + "/" + DIR99 + "/" + DIR99 + "/" + DIR99 + "/" + std::string(107, 'f');

class KXTarTest : public testing::Test {
protected:
    // Runs before each test, so engine paths are resolved by the test manager and no test depends
    // on what another one left behind.
    void SetUp() override { installTestFSManager(); }

    // Tests that only compare names leave the pointer out; the others get the damage flag of the
    // same listing through it.
    static std::vector<std::string> listing(const std::string &path, bool *damaged = nullptr) {
        return archiveListing<KXTarDir>(path, damaged);
    }
};

// An archive held in memory. Both pointers name the same stream, and the shared one keeps it
// alive, so the plain one is valid only as long as this object's archive is.
struct MemoryTar {
    explicit MemoryTar(const std::string &bytes)
        : memory(new KXMemoryInputStream(bytes)), archive(memory) {}
    // Opens a member of its own for each call. When the name is not found the result keeps its
    // defaults: not opened, no bytes, not damaged. The chunk of 100 does not divide 512, so reads
    // end in the middle of blocks and the member has to keep its own position.
    ReadResult read(const std::string &name) {
        ReadResult result;
        KXTarInputStream member(archive, name);
        result.opened = member.open();
        if (result.opened) {
            result.bytes = readAll(member, 100);
            result.damaged = member.hasErrors();
        }
        return result;
    }
    // The names and the flag are taken from one cache object, so both describe the same walk.
    std::vector<std::string> names(bool *damaged = nullptr) {
        std::vector<std::string> list;
        const KXSharedPtr<KXTarHeaderCache> cache = KXTarHeaderCache::cache(archive);
        cache->collectFileNames(list);
        if (damaged != nullptr) {
            *damaged = cache->isDamaged();
        }
        return list;
    }
    // Must stay declared before the shared pointer: members are initialised in the order of
    // declaration, and the shared pointer is built from this one.
    KXMemoryInputStream *memory;
    KXSharedPtr<KXInputStream> archive;
};

TEST_F(KXTarTest, GnuLongNamesAndOnlyRegularFilesAreListed) {
    // Starts as the opposite of the expected value, so the check below fails if the listing never
    // writes the flag.
    bool damaged = true;
    // In byte order: the run of 'd' comes before "dup.txt" because 'd' is less than 'u'. The name
    // "dup.txt" stands once although the archive has two such entries.
    std::vector<std::string> expected = {LONG511, "dup.txt", "empty.txt", LONG150, "short.txt"};
    EXPECT_EQ(listing(fixture("gnu.tar"), &damaged), expected);
    EXPECT_FALSE(damaged);

    const ReadResult deep = readPath(fixture("gnu.tar:" + LONG511));
    EXPECT_TRUE(deep.opened);
    // Compares only the first 11 bytes. On an empty result compare() returns nonzero instead of
    // throwing, so a member that did not open fails the check without ending the test.
    EXPECT_EQ(deep.bytes.compare(0, 11, "000001 deep"), 0);
    EXPECT_EQ(readPath(fixture("gnu.tar:" + LONG150)).bytes.compare(0, 11, "000001 long"), 0);
    EXPECT_EQ(readPath(fixture("gnu.tar:short.txt")).bytes.compare(0, 12, "000001 short"), 0);
    // The entry after the 512-byte long-name record is found.
    const ReadResult empty = readPath(fixture("gnu.tar:empty.txt"));
    // The flag has to be checked as well, since an empty string is also what readPath gives when
    // nothing opens.
    EXPECT_TRUE(empty.opened);
    EXPECT_EQ(empty.bytes, "");
    // Links and folders are not opened.
    EXPECT_FALSE(readPath(fixture("gnu.tar:link.txt")).opened);
    EXPECT_FALSE(readPath(fixture("gnu.tar:" + DIR99 + "/" + DIR99)).opened);
    // Of two entries of one name, the later counts.
    EXPECT_EQ(readPath(fixture("gnu.tar:dup.txt")).bytes.compare(0, 13, "000001 second"), 0);
}

// Old tar programs wrote a regular file with a zero type flag and no
// "ustar" magic; it is a file like one of type '0'. Links and folders are
// neither listed nor opened.
TEST_F(KXTarTest, EveryTypeFlagOfARegularFileIsListedAndOpened) {
    struct Case {
        const char *what;
        std::string entry;
        bool file;
    };
    std::string oldFile = tarEntry("old.txt", "old data", '\0');
    // Blanks the 6 bytes of the magic and the 2 of the version behind it. The checksum covers
    // these bytes, so it has to be computed again or the header would count as damaged.
    oldFile.replace(257, 8, std::string(8, '\0'));
    tarSetChecksum(oldFile);
    const Case cases[] = {
        {"type '0'", tarEntry("new.txt", "new data", '0'), true},
        {"zero type", tarEntry("zero.txt", "zero data", '\0'), true},
        {"zero type, no magic", oldFile, true},
        {"hard link", tarEntry("hard.txt", "", '1'), false},
        {"symbolic link", tarEntry("soft.txt", "", '2'), false},
        {"folder", tarEntry("folder/", "", '5'), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The name starts the header and is filled up with zero bytes; this works because the
        // names here are shorter than the 100-byte field.
        const std::string name = c.entry.substr(0, c.entry.find('\0'));
        // Between two files, so that the walk goes on past it.
        MemoryTar tar(tarEntry("before", "b") + c.entry + tarEntry("after", "a") + tarEnd());
        bool damaged = true;
        const std::vector<std::string> names = tar.names(&damaged);
        EXPECT_FALSE(damaged);
        EXPECT_EQ(std::count(names.begin(), names.end(), name), c.file ? 1 : 0);
        // The two neighbours are listed in any case, which shows that a link or folder is stepped
        // over and does not end the walk.
        EXPECT_EQ(names.size(), c.file ? 3u : 2u);
        const ReadResult member = tar.read(name);
        EXPECT_EQ(member.opened, c.file);
        if (c.file) {
            // The data starts after the 512-byte header and ends at the first padding zero, so
            // "new data" is cut out as 8 bytes. This needs data without zero bytes and shorter
            // than a block.
            EXPECT_EQ(member.bytes, c.entry.substr(512, c.entry.find('\0', 512) - 512));
            EXPECT_FALSE(member.damaged);
        }
        EXPECT_EQ(tar.read("after").bytes, "a");
    }
}

// A ustar header has a second field for leading folders. It is not put before the name, so the
// entry is listed and opened by its name field alone.
TEST_F(KXTarTest, UstarPrefixesAreNotJoined) {
    EXPECT_EQ(listing(fixture("ustar.tar")),
              (std::vector<std::string>{"short.txt", "ustar-name.txt"}));
    EXPECT_EQ(readPath(fixture("ustar.tar:ustar-name.txt")).bytes.compare(0, 12, "000001 ustar"),
              0);
}

TEST_F(KXTarTest, BlankPaddedSizesAreRead) {
    EXPECT_EQ(listing(fixture("spaces.tar")), listing(fixture("gnu.tar")));
    const ReadResult padded = readPath(fixture("spaces.tar:short.txt"));
    EXPECT_FALSE(padded.bytes.empty());
    EXPECT_EQ(padded.bytes, readPath(fixture("gnu.tar:short.txt")).bytes);

    // 12 bytes, which is 14 in octal, the digits of each size field below.
    const std::string content = "twelve bytes";
    // Blanks before and after the digits, blanks before and zero bytes after them, and a short
    // field whose rest is the zeros of the header. The explicit length 12 keeps the two zero
    // bytes, which a plain literal would lose.
    for (const std::string &field :
         {std::string("         14 "), std::string("        14\0\0", 12), std::string("14 ")}) {
        // 12 + 500 fills one block. If the size were read as 0, the walk would take the content
        // for the next header and "after" would not be found.
        MemoryTar tar(tarHeader("padded", field, '0') + content + std::string(500, '\0') +
                      tarEntry("after", "after") + tarEnd());
        EXPECT_EQ(tar.read("padded").bytes, content);
        EXPECT_EQ(tar.read("after").bytes, "after");
    }
}

TEST_F(KXTarTest, CompressedTarFilesMatchThePlainOne) {
    // The uncompressed archive is the reference; the others must give its names and its bytes.
    const std::vector<std::string> names = listing(fixture("pack.tar"));
    EXPECT_EQ(names, (std::vector<std::string>{"inner.zip", "notes.txt.gz", "plain.txt"}));
    for (const char *archive : {"pack.tar.gz", "pack.tgz", "pack.tar.bz2", "nozero.tar"}) {
        bool damaged = true;
        EXPECT_EQ(listing(fixture(archive), &damaged), names) << archive;
        EXPECT_FALSE(damaged) << archive;
        for (const std::string &name : names) {
            const ReadResult member = readPath(fixture(std::string(archive) + ":" + name));
            EXPECT_FALSE(member.damaged);
            // Compared inside EXPECT_TRUE so that a failure prints the archive and member, not
            // both contents in full.
            EXPECT_TRUE(member.bytes == readPath(fixture("pack.tar:" + name)).bytes)
                << archive << ":" << name;
        }
    }
    // A member decoded by its own name, and a zip inside a tar.gz.
    EXPECT_EQ(readPath(fixture("pack.tgz:notes.txt.gz")).bytes.compare(0, 10, "000001 eta"), 0);
    // Each colon goes one archive deeper: the tar inside the gzip file, then the zip in it, then
    // the member of that zip.
    EXPECT_EQ(
        readPath(fixture("pack.tgz:inner.zip:sub/deep.txt")).bytes.compare(0, 11, "000001 zeta"),
        0);
}

TEST_F(KXTarTest, MemberStreamsStayInsideTheirEntry) {
    MemoryTar tar(tarEntry("a", "0123456789") + tarEntry("b", "next") + tarEnd());
    KXTarInputStream member(tar.archive, "a");
    ASSERT_TRUE(member.open());
    EXPECT_EQ(member.openedSize(), 10u);
    // Larger than the entry's 10 bytes, so a read that ran on into the padding or the next header
    // would show in the count.
    char buffer[20];
    // With true the position counts from the start of the member, with false from the current
    // offset. A target before the start ends at 0.
    member.seek(-5, true);
    EXPECT_EQ(member.offset(), 0u);
    // From 0 to 4; reading "456" then leaves the offset at 7, so the seek by -100 aims at -93 and
    // ends at 0.
    member.seek(4, false);
    ASSERT_EQ(member.read(buffer, 3), 3u);
    EXPECT_EQ(std::string(buffer, 3), "456");
    member.seek(-100, false);
    EXPECT_EQ(member.offset(), 0u);
    // A seek past the end is no error: the read gives 0 bytes, and the member can still be
    // positioned and read afterwards.
    member.seek(25, true);
    EXPECT_EQ(member.read(buffer, 20), 0u);
    // Two of the ten bytes are left, so asking for 20 gives 2.
    member.seek(8, true);
    EXPECT_EQ(member.read(buffer, 20), 2u);
    EXPECT_EQ(std::string(buffer, 2), "89");
    EXPECT_FALSE(member.hasErrors());
    // Open again: position 0, no second walk.
    const KXSharedPtr<KXUserData> cache = tar.archive->getUserData("tarHeaderMap");
    // Without this check two null pointers would pass the comparison at the end.
    ASSERT_FALSE(cache.isNull());
    ASSERT_TRUE(member.open());
    EXPECT_EQ(member.read(buffer, 20), 10u);
    EXPECT_EQ(tar.read("b").bytes, "next");
    // The same object as before, so neither the second opening nor the other member replaced the
    // cache.
    EXPECT_EQ(tar.archive->getUserData("tarHeaderMap").get(), cache.get());
}

TEST_F(KXTarTest, LongNameRecords) {
    // 511 characters fill the record's one block with the zero byte.
    const std::string name511 = std::string(511, 'x');
    const std::string name9000 = std::string(9000, 'y');
    // The record for 511 characters has 512 bytes with its zero and gets no padding. The one for
    // 9000 has 9001 bytes and takes 18 blocks, the last filled up with 215 zeros. Both must lead
    // the walk exactly to the next header.
    MemoryTar tar(tarLongName(name511) + tarEntry("ignored", "first") + tarLongName(name9000) +
                  tarEntry("ignored2", "second") + tarEntry("plain", "third") + tarEnd());
    // The names come sorted, not in archive order. "plain" keeps its own name, so a long name is
    // used up by the one entry after it.
    EXPECT_EQ(tar.names(), (std::vector<std::string>{"plain", name511, name9000}));
    EXPECT_EQ(tar.read(name511).bytes, "first");
    EXPECT_EQ(tar.read(name9000).bytes, "second");

    // A chain of records: the last one names the entry.
    std::string chain;
    // Each record is a header and one block, 1024 bytes, so 2000 of them stand between the start
    // of the archive and its only file.
    for (int i = 0; i < 2000; ++i) {
        chain += tarLongName("name" + std::to_string(i));
    }
    MemoryTar chained(chain + tarEntry("short", "data") + tarEnd());
    EXPECT_EQ(chained.names(), (std::vector<std::string>{"name1999"}));

    // A record of 10240 bytes or more is passed over like any other entry.
    MemoryTar huge(tarEntry("././@LongLink", std::string(10240, 'z'), 'L') +
                   tarEntry("own-name", "data") + tarEnd());
    // 10240 bytes are 20 whole blocks. The entry after them keeps the name of its own header,
    // while the 9001-byte record above still counted.
    EXPECT_EQ(huge.names(), (std::vector<std::string>{"own-name"}));

    // A long link name does not rename the entry after it.
    MemoryTar link(tarEntry("././@LongLink", "target\0", 'K') + tarEntry("file", "data") +
                   tarEnd());
    EXPECT_EQ(link.names(), (std::vector<std::string>{"file"}));
}

// One pax record: its length counts itself, the blank, the pair and the
// line feed.
std::string kxTarTestPaxRecord(const std::string &key, const std::string &value) {
    // Everything but the digits. For "size" and "5" it has 8 bytes, and with one digit the record
    // is "9 size=5" and its line feed.
    const std::string body = " " + key + "=" + value + "\n";
    // The digits are part of the length they state, so it is searched upwards from one digit. A
    // body of 9 bytes, as for "size" and "12", starts at 10, but two digits and 9 bytes make 11,
    // where the loop stops.
    std::size_t length = body.size() + 1;
    while (std::to_string(length).size() + body.size() != length) {
        ++length;
    }
    return std::to_string(length) + body;
}

TEST_F(KXTarTest, PaxPathsNameTheEntryAfterThem) {
    // 99 + 1 + 96 + 4 = 200 characters, again more than the name field holds.
    const std::string name200 = std::string(99, 'p') + "/" + std::string(96, 'q') + ".txt";
    bool damaged = true;
    EXPECT_EQ(listing(fixture("pax.tar"), &damaged),
              (std::vector<std::string>{name200, "short.txt"}));
    EXPECT_FALSE(damaged);
    // As tar -xO gives it.
    const ReadResult member = readPath(fixture("pax.tar:" + name200));
    EXPECT_TRUE(member.opened);
    EXPECT_EQ(member.bytes.size(), 147u);
    EXPECT_EQ(member.bytes.compare(0, 10, "000001 pax"), 0);
    EXPECT_EQ(readPath(fixture("pax.tar:short.txt")).bytes,
              readPath(fixture("gnu.tar:short.txt")).bytes);

    // The path holds for the one entry after the header; a size there
    // replaces the header's; other keys and global headers change nothing.
    const std::string records = kxTarTestPaxRecord("mtime", "1580644800.5") +
                                kxTarTestPaxRecord("path", "dir/é " + std::string(300, 'x')) +
                                kxTarTestPaxRecord("size", "5");
    // The header gives the size 0 while the pax record says 5. Were the 0 used, the block with
    // "sized" would be taken for a header and the walk would end as damaged. The global header
    // stands before "plain" to show that its path is not applied.
    MemoryTar tar(tarEntry("PaxHeaders/1", records, 'x') +
                  tarHeader("cut-name", octalSize(0), '0') + "sized" + std::string(507, '\0') +
                  tarEntry("g", kxTarTestPaxRecord("path", "global"), 'g') +
                  tarEntry("plain", "data") + tarEnd());
    EXPECT_EQ(tar.names(&damaged),
              (std::vector<std::string>{"dir/é " + std::string(300, 'x'), "plain"}));
    EXPECT_FALSE(damaged);
    EXPECT_EQ(tar.read("dir/é " + std::string(300, 'x')).bytes, "sized");
    EXPECT_EQ(tar.read("plain").bytes, "data");
}

TEST_F(KXTarTest, PaxHeadersTheEngineCannotUseMarkTheArchiveDamaged) {
    const std::string good = tarEntry("good", "good data");
    const std::string after = tarEntry("after", "after data");
    // Each text breaks one rule. "90 path=x" is 10 bytes with its line feed but claims 90; the
    // next three have the right length but lack the blank, the line feed or the '='; 3 ends within
    // the key. 4294967296 is 2 to the power 32, the first size that does not fit 32 bits.
    const struct {
        const char *what;
        std::string records;
    } cases[] = {
        {"length past the data", "90 path=x\n"},
        {"length without its blank", "12path=abcd\n"},
        {"record without a line feed", "11 path=abc"},
        {"record without a pair", "9 pathx\n\n"},
        {"length too small", "3 path=abcdef\n"},
        {"size past 32 bits", kxTarTestPaxRecord("size", "4294967296")},
        {"size not a number", kxTarTestPaxRecord("size", "12k")},
        {"header too large", kxTarTestPaxRecord("comment", std::string(70000, 'c'))},
    };
    for (const auto &c : cases) {
        MemoryTar tar(good + tarEntry("PaxHeaders/1", c.records, 'x') + after + tarEnd());
        bool damaged = false;
        // "after" is missing: a pax header that cannot be used ends the walk, since the name or
        // size of the entry after it would be uncertain.
        EXPECT_EQ(tar.names(&damaged), (std::vector<std::string>{"good"})) << c.what;
        EXPECT_TRUE(damaged) << c.what;
        EXPECT_EQ(tar.read("good").bytes, "good data") << c.what;
    }
    // Records cut short by the end of the archive.
    MemoryTar cut(
        (good + tarEntry("PaxHeaders/1", kxTarTestPaxRecord("path", std::string(900, 'n')), 'x'))
            .substr(0, 1200));
    bool damaged = false;
    EXPECT_EQ(cut.names(&damaged), (std::vector<std::string>{"good"}));
    EXPECT_TRUE(damaged);
}

TEST_F(KXTarTest, DamagedArchivesStopTheWalkCleanly) {
    const std::string good = tarEntry("good", "good data");
    std::string badChecksum = tarEntry("bad", "data");
    // Changed after the checksum was computed: 'b' to 'c' makes the sum one larger than the header
    // says.
    badChecksum[0] = 'c';
    // The first byte 0x80 marks a binary size instead of octal digits. The checksum is valid, as
    // tarHeader computes it last, so only the size field can stop the walk.
    std::string base256 = tarHeader("big", std::string("\x80\0\0\0\0\0\0\0\0\0\0\x01", 12), '0');
    // The octal 77777777777 is 8589934591, above the 32-bit limit of 4294967295. The cut long name
    // has 488 of its 3001 bytes. With a garbled first header nothing can be listed, not even the
    // valid entry behind it.
    const struct {
        const char *what;
        std::string bytes;
        bool goodListed;
    } cases[] = {
        {"checksum", good + badChecksum + tarEnd(), true},
        {"base-256 size", good + base256 + tarEnd(), true},
        {"size past 32 bits", good + tarHeader("big", "77777777777", '0') + tarEnd(), true},
        {"header cut short", good + tarEntry("x", "y").substr(0, 300), true},
        {"long name cut short", good + tarLongName(std::string(3000, 'n')).substr(0, 1000), true},
        {"first header garbled", std::string(512, 'g') + good, false},
    };
    for (const auto &c : cases) {
        MemoryTar tar(c.bytes);
        bool damaged = false;
        const std::vector<std::string> names = tar.names(&damaged);
        EXPECT_TRUE(damaged) << c.what;
        // Counts "good" alone, which leaves open whether the damaged entry is listed too.
        EXPECT_EQ(std::count(names.begin(), names.end(), "good"), c.goodListed ? 1 : 0) << c.what;
        if (c.goodListed) {
            EXPECT_EQ(tar.read("good").bytes, "good data") << c.what;
        }
    }

    // Data that runs past the end of the archive.
    MemoryTar cut((good + tarEntry("cut", sampleText(3000))).substr(0, 2000));
    bool damaged = false;
    // The header of "cut" is whole, so it is listed although its data is not: 1024 bytes of "good"
    // and a 512-byte header leave 464 of the 3000 bytes before the end at 2000.
    EXPECT_EQ(cut.names(&damaged), (std::vector<std::string>{"cut", "good"}));
    EXPECT_TRUE(damaged);
    const ReadResult partial = cut.read("cut");
    EXPECT_TRUE(partial.opened);
    EXPECT_TRUE(partial.damaged);
    // Compares with as much of the text as was delivered, so the bytes before the damage must be
    // right whatever their number.
    EXPECT_EQ(partial.bytes, sampleText(3000).substr(0, partial.bytes.size()));

    // An archive that ends after a complete entry, without zero blocks.
    MemoryTar unended(good);
    // The flag is still true from the cut archive above, so this also shows that it is cleared for
    // an archive that just ends.
    EXPECT_EQ(unended.names(&damaged), (std::vector<std::string>{"good"}));
    EXPECT_FALSE(damaged);

    for (const char *archive : {"bad-checksum.tar", "cut.tar", "cut.tar.gz"}) {
        listing(fixture(archive), &damaged);
        EXPECT_TRUE(damaged) << archive;
    }
    EXPECT_TRUE(readPath(fixture("cut.tar:inner.zip")).damaged);
    // Damage is told per member: a whole entry of a damaged archive reads without errors.
    EXPECT_FALSE(readPath(fixture("cut.tar:plain.txt")).damaged);
}

} // namespace
