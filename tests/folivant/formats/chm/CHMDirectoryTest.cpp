#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "../FormatsTestSupport.h"
#include "CHMDirectory.h"
#include "CHMInputStream.h"
#include "CHMReference.h"
#include "KXFile.h"
#include "KXInputStream.h"
#include "KXMemoryInputStream.h"

namespace {

std::string chmTestFixture(const std::string &name) {
    return std::string(QUILLO_TEST_DATA) + "/formats/chm/" + name;
}

// The pages the fixture was compiled from, as their members are named.
const char *const ChmTestPages[] = {
    "/index.htm",
    "/chapters/chapter1.htm",
    "/chapters/chapter2.htm",
    "/chapters/chapter3.htm",
    "/chapters/chapter4.htm",
    "/chapters/chapter5.htm",
    "/chapters/chapter6.htm",
    "/images/dot.gif",
    "/toc.hhc",
};

std::string chmTestMember(const CHMDirectory &directory, const KXSharedPtr<KXInputStream> &file,
                          const std::string &name, std::size_t chunk = 1000) {
    KXSharedPtr<KXInputStream> member = directory.openMember(file, name);
    if (member.isNull() || !member->open()) {
        return "<none>";
    }
    std::string bytes = readInChunks(*member, chunk);
    member->close();
    return bytes;
}

// The fixture's file stream, opened, and its directory read from it.
KXSharedPtr<KXInputStream> chmTestOpenFixture(CHMDirectory &directory) {
    KXSharedPtr<KXInputStream> file(new KXMemoryInputStream(fileBytes(directory.filePath())));
    EXPECT_TRUE(file->open());
    EXPECT_TRUE(directory.read(*file));
    return file;
}

} // namespace

TEST(CHMDirectoryTest, EveryMemberDecodesToTheFileItWasCompiledFrom) {
    FormatsScope scope;
    CHMDirectory directory(chmTestFixture("harbour.chm"));
    KXSharedPtr<KXInputStream> file = chmTestOpenFixture(directory);
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(1u, directory.sections().size());
    EXPECT_GT(directory.sections()[0].resetTable.size(), 3u);
    std::size_t total = 0;
    for (const char *page : ChmTestPages) {
        const std::string expected = fileBytes(chmTestFixture("src") + page);
        ASSERT_FALSE(expected.empty()) << page;
        const std::string got = chmTestMember(directory, file, page);
        EXPECT_TRUE(expected == got)
            << page << ": " << got.size() << " of " << expected.size()
            << " bytes, first difference at "
            << std::mismatch(got.begin(), got.end(), expected.begin()).first - got.begin();
        EXPECT_TRUE(directory.members().count(page) == 1) << page;
        total += expected.size();
    }
    EXPECT_GT(total, 3u * 32768);
    // Names are found whatever their case; section 0 and unknown names not.
    EXPECT_EQ(fileBytes(chmTestFixture("src/index.htm")),
              chmTestMember(directory, file, "/INDEX.htm", 70000));
    EXPECT_EQ("<none>", chmTestMember(directory, file, "::DataSpace/NameList"));
    EXPECT_EQ("<none>", chmTestMember(directory, file, "/missing.htm"));

    const CHMStartFiles start = directory.findStartFiles(file);
    EXPECT_EQ("/toc.hhc", start.contentsFile);
    EXPECT_FALSE(start.isEmpty());
}

TEST(CHMDirectoryTest, MemberStreamsSeekAndStopAtTheirEnd) {
    FormatsScope scope;
    CHMDirectory directory(chmTestFixture("harbour.chm"));
    KXSharedPtr<KXInputStream> file = chmTestOpenFixture(directory);
    ASSERT_FALSE(HasFailure());
    const std::string expected = fileBytes(chmTestFixture("src/chapters/chapter6.htm"));
    KXSharedPtr<KXInputStream> member = directory.openMember(file, "/chapters/chapter6.htm");
    ASSERT_FALSE(member.isNull());
    ASSERT_TRUE(member->open());
    EXPECT_EQ(expected.size(), member->openedSize());
    char bytes[100];
    member->seek(50000, true);
    ASSERT_EQ(100u, member->read(bytes, 100));
    EXPECT_EQ(expected.substr(50000, 100), std::string(bytes, 100));
    member->seek(-10, false);
    EXPECT_EQ(50090u, member->offset());
    member->seek(-60000, false);
    EXPECT_EQ(0u, member->offset());
    member->seek(static_cast<int>(expected.size()) - 300, true);
    EXPECT_EQ(300u, member->read(nullptr, 1000));
    EXPECT_EQ(0u, member->read(bytes, 100));
}

TEST(CHMDirectoryTest, MembersReadInAnyOrderShareTheDecoderAlike) {
    FormatsScope scope;
    CHMDirectory directory(chmTestFixture("harbour.chm"));
    KXSharedPtr<KXInputStream> file = chmTestOpenFixture(directory);
    ASSERT_FALSE(HasFailure());
    std::vector<std::string> pages(std::begin(ChmTestPages), std::end(ChmTestPages));
    std::reverse(pages.begin(), pages.end());
    for (const std::string &page : pages) {
        EXPECT_TRUE(fileBytes(chmTestFixture("src") + page) == chmTestMember(directory, file, page))
            << page;
    }
    // Three pages read by turns, a stretch of each at a time, with the
    // decoders freed once on the way: each page as it was compiled.
    const char *const turns[] = {"/chapters/chapter6.htm", "/chapters/chapter2.htm", "/index.htm"};
    std::vector<KXSharedPtr<KXInputStream>> members;
    std::vector<std::string> read(3);
    for (const char *page : turns) {
        members.push_back(directory.openMember(file, page));
        ASSERT_FALSE(members.back().isNull());
        ASSERT_TRUE(members.back()->open());
    }
    for (int round = 0; round < 40; ++round) {
        if (round == 7) {
            directory.releaseDecoders();
        }
        for (std::size_t k = 0; k < members.size(); ++k) {
            char bytes[7001];
            read[k].append(bytes, members[k]->read(bytes, sizeof bytes));
        }
    }
    for (std::size_t k = 0; k < members.size(); ++k) {
        EXPECT_TRUE(fileBytes(chmTestFixture("src") + turns[k]) == read[k]) << turns[k];
    }
}

// A book is read in order, block after block: the compressed blocks come
// from the file a run at a time, not with a read of their own each.
TEST(CHMDirectoryTest, BlocksReadInOrderComeFromTheFileInOneRun) {
    FormatsScope scope;
    CHMDirectory directory(chmTestFixture("harbour.chm"));
    KXMemoryInputStream *memory = new KXMemoryInputStream(fileBytes(chmTestFixture("harbour.chm")));
    KXSharedPtr<KXInputStream> file(memory);
    ASSERT_TRUE(file->open());
    ASSERT_TRUE(directory.read(*file));
    ASSERT_GT(directory.sections()[0].resetTable.size(), 3u);
    const std::size_t readsBefore = memory->reads().size();
    EXPECT_TRUE(fileBytes(chmTestFixture("src/chapters/chapter6.htm")) ==
                chmTestMember(directory, file, "/chapters/chapter6.htm", 70000));
    EXPECT_EQ(1u, memory->reads().size() - readsBefore);
}

TEST(CHMDirectoryTest, ADamagedBlockReadsTheSameFromEveryStartingPoint) {
    // Damaged data may point back before its reset point: what it finds
    // there must not depend on what was decoded before, so a stream that
    // runs on into the block and one that starts there read the same.
    FormatsScope scope;
    CHMDirectory directory(chmTestFixture("harbour.chm"));
    KXSharedPtr<KXInputStream> file = chmTestOpenFixture(directory);
    ASSERT_FALSE(HasFailure());
    const CHMSection section = directory.sections()[0];
    ASSERT_EQ(2u, section.resetInterval);
    ASSERT_GT(section.resetTable.size(), 3u);
    const std::string good = fileBytes(directory.filePath());
    const std::uint32_t from = section.contentOffset + section.resetTable[2];
    const std::uint32_t to = section.contentOffset + section.resetTable[3];
    for (std::uint32_t at = from + 40; at < to; at += (to - from) / 23) {
        std::string damaged = good;
        damaged[at] = static_cast<char>(damaged[at] ^ 0x24);
        KXSharedPtr<KXInputStream> bytes(new KXMemoryInputStream(damaged));
        ASSERT_TRUE(bytes->open());
        CHMInputStream across(bytes, section, 0, 3 * 32768);
        CHMInputStream within(bytes, section, 2 * 32768, 32768);
        ASSERT_TRUE(across.open() && within.open());
        const std::string runOn = readInChunks(across, 32768);
        const std::string started = readInChunks(within, 32768);
        EXPECT_TRUE(runOn.size() < 2 * 32768 || runOn.substr(2 * 32768) == started)
            << "damaged at " << at;
    }
}

TEST(CHMDirectoryTest, DamagedFilesFailCleanly) {
    FormatsScope scope;
    const std::string good = fileBytes(chmTestFixture("harbour.chm"));
    ASSERT_GT(good.size(), 10000u);
    auto readsWhole = [](const std::string &bytes, bool &directoryRead) {
        KXSharedPtr<KXInputStream> file(new KXMemoryInputStream(bytes));
        file->open();
        CHMDirectory directory("damaged.chm");
        directoryRead = directory.read(*file);
        if (!directoryRead) {
            return false;
        }
        bool all = true;
        for (const char *page : ChmTestPages) {
            all = chmTestMember(directory, file, page) != "<none>" && all;
        }
        return all;
    };
    bool directoryRead = false;
    EXPECT_TRUE(readsWhole(good, directoryRead));
    std::string notChm = good;
    notChm[0] = 'X';
    EXPECT_FALSE(readsWhole(notChm, directoryRead));
    EXPECT_FALSE(directoryRead);
    // Every cut and a spread of overwritten bytes: a failed read or a
    // member that decodes wrongly, never a crash or a hang.
    for (std::size_t cut = 100; cut < good.size(); cut += good.size() / 7) {
        readsWhole(good.substr(0, cut), directoryRead);
    }
    for (std::size_t at = 0; at < good.size(); at += good.size() / 17) {
        std::string damaged = good;
        damaged[at] = static_cast<char>(damaged[at] ^ 0x5A);
        readsWhole(damaged, directoryRead);
    }
}

TEST(CHMDirectoryTest, AChunkCountOfBillionsEndsWithTheFile) {
    // A file stream, unlike one in memory, seeks past its end without
    // complaint: the chunks must stop where the file does.
    FormatsScope scope;
    std::string bytes = fileBytes(chmTestFixture("harbour.chm"));
    const std::size_t directoryOffset =
        static_cast<unsigned char>(bytes[72]) | (static_cast<unsigned char>(bytes[73]) << 8);
    ASSERT_EQ("ITSP", bytes.substr(directoryOffset, 4));
    bytes.replace(directoryOffset + 44, 4, "\xFF\xFF\xFF\xFF");
    const std::string path = scope.writeFile("billions.chm", bytes);
    KXSharedPtr<KXInputStream> file = KXFile(path).openInputStream();
    ASSERT_TRUE(file->open());
    const auto start = std::chrono::steady_clock::now();
    CHMDirectory directory(path);
    EXPECT_TRUE(directory.read(*file));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_NE("<none>", chmTestMember(directory, file, "/index.htm"));
}

TEST(CHMDirectoryTest, ANameLengthRunningPastItsChunksEntriesFailsCleanly) {
    // The first entry's name length starts just inside the chunk's entries
    // and runs on past them, to a length of 2^63: the chunk is not
    // trusted, and the book fails to open instead of the reader dying.
    FormatsScope scope;
    std::string bytes = fileBytes(chmTestFixture("harbour.chm"));
    const std::size_t directoryOffset =
        static_cast<unsigned char>(bytes[72]) | (static_cast<unsigned char>(bytes[73]) << 8);
    const std::size_t chunk = directoryOffset + 84;
    ASSERT_EQ("PMGL", bytes.substr(chunk, 4));
    const std::uint32_t freeSpace = 4096 - 21;
    bytes.replace(chunk + 4, 4, std::string(reinterpret_cast<const char *>(&freeSpace), 4));
    bytes.replace(chunk + 20, 9, std::string(8, '\xFF') + "\x7F");
    KXSharedPtr<KXInputStream> file(new KXMemoryInputStream(bytes));
    ASSERT_TRUE(file->open());
    CHMDirectory directory("long-name.chm");
    EXPECT_FALSE(directory.read(*file));
    EXPECT_TRUE(directory.members().empty());
}

TEST(CHMDirectoryTest, ReferencesResolveInsideTheBook) {
    const struct {
        const char *base;
        const char *reference;
        const char *resolved;
    } cases[] = {
        {"/dir/sub/", "page.htm", "/dir/sub/page.htm"},
        {"/dir/sub/", "../Other%20Page.htm", "/dir/Other Page.htm"},
        {"/dir/", "/abs.htm", "/abs.htm"},
        {"/dir/", "ms-its:book.chm::/inner.htm", "/inner.htm"},
        {"/html/", "../img/b.gif", "/img/b.gif"},
        {"/html/", "c%20d.htm", "/html/c d.htm"},
        {"/html/", "./a.htm", "/html/./a.htm"},
        // A link that climbs past the top folder is read from there.
        {"/dir/", "../../x.htm", "/x.htm"},
        {"/", "../x.htm", "/x.htm"},
        {"/a/b/", "../../../../c/x.htm", "/c/x.htm"},
        {"", "../a.htm", "a.htm"},
        {"a/b/", "../../x.htm", "x.htm"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.resolved, resolveCHMReference(c.base, c.reference)) << c.reference;
    }
}
