/*
 * Checks how PdbPlugin::fileType finds the type and creator of a file and when it answers from the
 * installed PalmTypeCache instead of reading the file. The fixture installs a CountingCache, which
 * counts writes and passes them on to the in-memory cache, so a test can tell a fresh examination
 * from a remembered one. Files are written through FormatsScope, and tarOf() builds an archive for
 * the case where the book is a member of one. A last test exercises the in-memory cache by itself.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "../FormatsTestSupport.h"
#include "KXFile.h"
#include "MemoryPalmTypeCache.h"
#include "PalmTestDatabase.h"
#include "PdbPlugin.h"

using namespace palmtest;

namespace {

// Counts what fileType asks of the cache.
class CountingCache : public MemoryPalmTypeCache {
public:
    void writeType(const std::string &path, const std::string &type) override {
        ++typeWrites;
        MemoryPalmTypeCache::writeType(path, type);
    }
    void rememberFileSize(const std::string &physicalPath, std::size_t size) override {
        ++sizeWrites;
        // Lets the archive test see which path the size was filed under.
        lastSizePath = physicalPath;
        MemoryPalmTypeCache::rememberFileSize(physicalPath, size);
    }

    int typeWrites = 0;
    int sizeWrites = 0;
    std::string lastSizePath;
};

// A one-member tar archive.
std::string tarOf(const std::string &name, const std::string &data) {
    std::string block(512, '\0');
    block.replace(0, name.size(), name);
    block.replace(100, 7, "0000644");
    char size[12];
    // Eleven octal digits and the terminating zero fill the 12-byte array exactly; a size of 78 is
    // written as 00000000116.
    std::snprintf(size, sizeof size, "%011o", static_cast<unsigned>(data.size()));
    block.replace(124, 11, size);
    block[156] = '0';
    block.replace(257, 6, std::string("ustar ", 6));
    // The checksum is summed with its own field read as eight spaces, so this must come after the
    // other fields are set and before the loop.
    block.replace(148, 8, std::string(8, ' '));
    unsigned sum = 0;
    for (const char c : block) {
        sum += static_cast<unsigned char>(c);
    }
    char checksum[8];
    std::snprintf(checksum, sizeof checksum, "%06o", sum);
    // Six octal digits and a zero byte replace seven of the eight spaces; the last space stays.
    // The explicit length 6 lets the zero byte be appended separately.
    block.replace(148, 7, std::string(checksum, 6) + '\0');
    std::string out = block + data;
    // Pads the data to a full block. The outer remainder keeps a size that is already a multiple
    // of 512 from gaining an extra 512 bytes. The 1024 zeros after it mark the end of the archive.
    out.append((512 - data.size() % 512) % 512, '\0');
    return out + std::string(1024, '\0');
}

class PdbPluginTest : public ::testing::Test {
protected:
    // The shared pointer takes over the cache made by the member initializer; the raw pointer is
    // kept to read the counters and must not be used once the cache is replaced in TearDown.
    void SetUp() override { PalmTypeCache::install(KXSharedPtr<PalmTypeCache>(cache)); }
    void TearDown() override { PalmTypeCache::install(KXSharedPtr<PalmTypeCache>()); }

    FormatsScope scope;
    CountingCache *cache = new CountingCache();
};

TEST_F(PdbPluginTest, ExaminesOnlyPalmExtensions) {
    const std::string book = palmDocBook("text", false);
    struct Case {
        const char *name;
        std::string bytes;
        const char *type;
    };
    // The 64-byte file ends inside the type and creator, which occupy bytes 60 to 67, so its type
    // is empty although its extension qualifies.
    const Case cases[] = {
        {"a.pdb", book, "TEXtREAd"},
        {"b.PDB", book, "TEXtREAd"},
        {"c.prc", database("zTXTGPlm", {"x"}), "zTXTGPlm"},
        {"d.mobi", database("BOOKMOBI", {"x"}), "BOOKMOBI"},
        {"e.txt", book, ""},
        {"f.pdb.txt", book, ""},
        {"short.pdb", book.substr(0, 64), ""},
        {"empty.pdb", "", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.type, PdbPlugin::fileType(KXFile(scope.writeFile(c.name, c.bytes)))) << c.name;
    }
    // Other extensions are not even looked up.
    EXPECT_EQ(6, cache->typeWrites);
    // The path gone.pdb.pdb does not exist, so nothing is stored for it despite the extension.
    EXPECT_EQ("", PdbPlugin::fileType(KXFile(scope.writeFile("gone.pdb", book) + ".pdb")));
    EXPECT_EQ(6, cache->typeWrites);
}

TEST_F(PdbPluginTest, KnownFilesAreAnsweredFromTheCache) {
    const std::string book = palmDocBook("text", false);
    const std::string path = scope.writeFile("a.pdb", book);
    EXPECT_EQ("TEXtREAd", PdbPlugin::fileType(KXFile(path)));
    EXPECT_EQ(1, cache->sizeWrites);
    EXPECT_EQ("TEXtREAd", cache->readType(KXFile(path).path()));

    // Same size, other type: the file is not read again.
    std::string other = book;
    // Overwrites the type and creator in place, leaving the size as it was.
    other.replace(60, 8, "BOOKMOBI");
    scope.writeFile("a.pdb", other);
    EXPECT_EQ("TEXtREAd", PdbPlugin::fileType(KXFile(path)));
    EXPECT_EQ(1, cache->typeWrites);

    // A new size: read again, and both size and type are stored.
    scope.writeFile("a.pdb", other + "tail");
    EXPECT_EQ("BOOKMOBI", PdbPlugin::fileType(KXFile(path)));
    EXPECT_EQ(2, cache->sizeWrites);
    EXPECT_EQ("BOOKMOBI", cache->readType(KXFile(path).path()));
    EXPECT_TRUE(cache->isFileSizeUnchanged(KXFile(path).path(), other.size() + 4));

    // A stored type that is no type and creator is not believed.
    for (const char *stored : {"TEXt", "TEXtREAdX", ""}) {
        // Lengths 4, 9 and 0 are all refused, as a type and creator together have 8 characters.
        // The size still matches, so the file is examined again without another size write.
        cache->writeType(KXFile(path).path(), stored);
        EXPECT_EQ("BOOKMOBI", PdbPlugin::fileType(KXFile(path))) << stored;
    }
    EXPECT_EQ(2, cache->sizeWrites);
}

TEST_F(PdbPluginTest, ArchiveMembersKeepTheirTypeByTheirOwnPath) {
    const std::string archive = scope.writeFile(
        "books.tar", tarOf("b.pdb", palmDocBook("text", false)) + std::string(512, '\0'));
    // A member is addressed as the archive path, a colon and the member name.
    const KXFile member(archive + ":b.pdb");
    EXPECT_EQ("TEXtREAd", PdbPlugin::fileType(member));
    // The size is remembered for the archive on disk, but the type for the member, so the archive
    // itself gets no type.
    EXPECT_EQ(KXFile(archive).path(), cache->lastSizePath);
    EXPECT_EQ("TEXtREAd", cache->readType(member.path()));
    EXPECT_EQ("", cache->readType(KXFile(archive).path()));
    EXPECT_EQ("TEXtREAd", PdbPlugin::fileType(member));
    EXPECT_EQ(1, cache->typeWrites);
}

TEST(MemoryPalmTypeCacheTest, UnknownSizesCountAsChanged) {
    MemoryPalmTypeCache cache;
    // Even size 0 must not match a path that was never remembered, or an empty file would pass as
    // known.
    EXPECT_FALSE(cache.isFileSizeUnchanged("/x/a.pdb", 0));
    cache.rememberFileSize("/x/a.pdb", 10);
    EXPECT_TRUE(cache.isFileSizeUnchanged("/x/a.pdb", 10));
    EXPECT_FALSE(cache.isFileSizeUnchanged("/x/a.pdb", 11));
    EXPECT_EQ("", cache.readType("/x/a.pdb"));
    cache.writeType("/x/a.pdb", "TEXtREAd");
    cache.writeType("/x/a.pdb", "BOOKMOBI");
    EXPECT_EQ("BOOKMOBI", cache.readType("/x/a.pdb"));
}

} // namespace
