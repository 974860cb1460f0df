/*
 * Runs the installed file system manager against a real temporary folder and against plain path
 * texts. The text tests fix the rules for normalizing a path, for splitting an archive from its
 * member at a colon and for finding a parent. The disk tests build files, folders and links under
 * myFolder, then ask the manager about them or have it change them. The manager is one object
 * shared by the whole process, so state set in it outlives a test; the new folder made for each
 * test keeps such state apart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "KXDir.h"
#include "KXInputStream.h"
#include "KXOutputStream.h"
#include "KXTestFSManager.h"
#include "KXUnixFSDir.h"

namespace {

// getenv returns null for an unset variable, and a std::string must not be built from null; unset
// and empty therefore look the same to the caller.
std::string environment(const char *name) {
    const char *value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

class KXUnixFSManagerTest : public testing::Test {
protected:
    void SetUp() override {
        installTestFSManager();
        std::string pattern = testing::TempDir() + "kxfsXXXXXX";
        ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
        // The folder as the manager sees it (TempDir may hold "//").
        myFolder = pattern;
        manager().normalizeRealPath(myFolder);
    }
    // remove_all deletes symlinks themselves and does not follow them, so the loops and the long
    // chain made below are no obstacle.
    void TearDown() override { std::filesystem::remove_all(myFolder); }

    static KXFSManager &manager() { return KXFSManager::Instance(); }
    std::string path(const std::string &name) const { return myFolder + "/" + name; }
    std::string normalized(std::string text) const {
        manager().normalizeRealPath(text);
        return text;
    }

    std::string myFolder;
};

TEST_F(KXUnixFSManagerTest, OnlyTheFirstManagerIsInstalled) {
    KXFSManager *installed = &manager();
    EXPECT_FALSE(KXFSManager::installInstance(new KXTestFSManager()));
    EXPECT_EQ(&manager(), installed);
}

TEST_F(KXUnixFSManagerTest, NormalizeRealPath) {
    // HOME and PWD are read once, at the first call of the run; the
    // environment of this process does not change them.
    const std::string home = environment("HOME");
    const std::string pwd = environment("PWD");
    // A '..' takes away the element written just before it, even when that is '.' or empty:
    // "/a/./../b" loses "/." and becomes "/a/b", and "/x//../b" becomes "/x/b". A trailing '..' or
    // '.' that leaves no element gives an empty text, while "/" and "///" stay "/".
    const struct {
        std::string path;
        std::string expected;
    } cases[] = {
        {"", pwd},
        {"~", home},
        {"~/b", home + "/b"},
        {"~user/b", "~user/b"},
        {"/a/b/", "/a/b"},
        {"///", "/"},
        {"/", "/"},
        {"/a/b/../c", "/a/c"},
        {"/../c", "/c"},
        {"/a/..", ""},
        {"/..", ""},
        {"/a/b/..", "/a"},
        {"/a/./b", "/a/b"},
        {"/a/.", "/a"},
        {"/.", ""},
        {"/a//b", "/a/b"},
        {"/a/./../b", "/a/b"},
        {"/x//../b", "/x/b"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(normalized(c.path), c.expected) << c.path;
    }
    // The expected value is normalized too, because joining can itself leave something to clean
    // up: with PWD "/" the text is "//b", which becomes "/b".
    std::string relative = pwd + "/b";
    manager().normalizeRealPath(relative);
    EXPECT_EQ(normalized("b"), relative);
}

TEST_F(KXUnixFSManagerTest, NormalizeSplitsArchiveMembers) {
    // The part before the first colon is a real path, so '~' expands there; in the member part
    // "./" goes away and "x/.." cancels out.
    std::string path = "~/a.zip:./x/../y.fb2";
    manager().normalize(path);
    EXPECT_EQ(path, normalized("~/a.zip") + ":y.fb2");

    path = "/m//a.zip:inner.tar.gz:./b/./c.txt";
    manager().normalize(path);
    EXPECT_EQ(path, "/m/a.zip:inner.tar.gz:b/c.txt");
}

TEST_F(KXUnixFSManagerTest, DelimitersAndParents) {
    // "/m/a.zip" fills indexes 0 to 7, so the colon is at 8. The last delimiter is 8 as well,
    // although a slash follows at 12: inside an archive the colon wins, and the whole member name
    // counts as the file name.
    EXPECT_EQ(manager().findArchiveFileNameDelimiter("/m/a.zip:dir/b.fb2"), 8);
    EXPECT_EQ(manager().findLastFileNameDelimiter("/m/a.zip:dir/b.fb2"), 8);
    EXPECT_EQ(manager().findArchiveFileNameDelimiter("/m/a.zip"), -1);
    EXPECT_EQ(manager().findLastFileNameDelimiter("/m/a.zip"), 2);
    EXPECT_EQ(manager().findLastFileNameDelimiter("name"), -1);

    // The parent is the text before the last delimiter, so a nested archive loses one member at a
    // time. With no delimiter at all, as in "relative", the root is the answer.
    const struct {
        const char *path;
        const char *parent;
    } cases[] = {
        {"/", "/"},
        {"/books", "/"},
        {"/media/books", "/media"},
        {"/m/a.zip:dir/b", "/m/a.zip"},
        {"/m/a.zip:b.zip:c", "/m/a.zip:b.zip"},
        {"relative", "/"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(manager().parentPath(c.path), c.parent) << c.path;
    }
    EXPECT_EQ(manager().rootDirectoryPath(), "/");
}

TEST_F(KXUnixFSManagerTest, ReplaceIllegalCharacters) {
    EXPECT_EQ(KXFSManager::replaceIllegalCharacters("a:b?c", '_'), "a_b_c");
    EXPECT_EQ(KXFSManager::replaceIllegalCharacters(":;<|>+\\/\"*?", '_'), "___________");
    // The length is given because a plain literal would end at the zero byte and never show that
    // it is replaced.
    EXPECT_EQ(KXFSManager::replaceIllegalCharacters(std::string("a\0b", 3), '-'), "a-b");
    // The two bytes of each accented letter are above 0x7F and must pass through untouched, as
    // must blanks, brackets and dots.
    EXPECT_EQ(KXFSManager::replaceIllegalCharacters("r\xC3\xA9sum\xC3\xA9 (1).txt", '_'),
              "r\xC3\xA9sum\xC3\xA9 (1).txt");
}

TEST_F(KXUnixFSManagerTest, ForcedArchiveTypes) {
    int type = -1;
    // Types are kept by path in the shared manager. This path lies in a new folder, so no earlier
    // test can have set it; the file itself is never created, as the lookup does not need it.
    EXPECT_FALSE(manager().findForcedArchiveType(path("book.epub"), type));
    manager().setForcedArchiveType(path("book.epub"), 0x100);
    ASSERT_TRUE(manager().findForcedArchiveType(path("book.epub"), type));
    EXPECT_EQ(type, 0x100);
    manager().setForcedArchiveType(path("book.epub"), 0x200);
    ASSERT_TRUE(manager().findForcedArchiveType(path("book.epub"), type));
    EXPECT_EQ(type, 0x200);
}

TEST_F(KXUnixFSManagerTest, FileInfoAndRemoval) {
    std::ofstream(path("f")) << "12345";
    const KXFileInfo file = manager().fileInfo(path("f"));
    EXPECT_TRUE(file.exists);
    EXPECT_FALSE(file.isDirectory);
    EXPECT_EQ(file.size, 5u);

    const KXFileInfo folder = manager().fileInfo(myFolder);
    EXPECT_TRUE(folder.exists);
    EXPECT_TRUE(folder.isDirectory);

    const KXFileInfo missing = manager().fileInfo(path("missing"));
    EXPECT_FALSE(missing.exists);
    EXPECT_FALSE(missing.isDirectory);
    EXPECT_EQ(missing.size, 0u);

    EXPECT_TRUE(manager().canRemoveFile(path("f")));
    EXPECT_TRUE(manager().removeFile(path("f")));
    EXPECT_FALSE(manager().removeFile(path("f")));
    EXPECT_FALSE(manager().removeFile(myFolder)); // folders stay
    EXPECT_FALSE(manager().canRemoveFile(path("no/such")));
}

TEST_F(KXUnixFSManagerTest, ResolveSymlink) {
    std::ofstream(path("t")) << "x";
    ASSERT_EQ(mkdir(path("m").c_str(), 0755), 0);
    // A relative target counts from the folder of the link, not from the working directory:
    // "m/rel" pointing to "../t" gives "m/../t", which is "t". The link "abs" takes two steps to
    // get there.
    ASSERT_EQ(symlink("../t", path("m/rel").c_str()), 0);
    ASSERT_EQ(symlink(path("m/rel").c_str(), path("abs").c_str()), 0);
    ASSERT_EQ(symlink("loop2", path("loop1").c_str()), 0);
    ASSERT_EQ(symlink("loop1", path("loop2").c_str()), 0);

    EXPECT_EQ(manager().resolveSymlink(path("t")), path("t"));
    EXPECT_EQ(manager().resolveSymlink(path("m/rel")), path("t"));
    EXPECT_EQ(manager().resolveSymlink(path("abs")), path("t"));
    // The loop closes where a path comes round again.
    EXPECT_EQ(manager().resolveSymlink(path("loop1")), path("loop1"));
    EXPECT_EQ(manager().resolveSymlink(path("missing")), path("missing"));
}

TEST_F(KXUnixFSManagerTest, ResolveSymlinkGivesUpAfter256Links) {
    // link0 -> link1 -> ... -> link299, each a distinct path.
    for (int i = 0; i < 300; ++i) {
        const std::string target = "link" + std::to_string(i + 1);
        ASSERT_EQ(symlink(target.c_str(), path("link" + std::to_string(i)).c_str()), 0);
    }
    // From link0 there are 300 links to follow, more than the limit, so the result is empty. From
    // link100 there are 200, which ends at link300; that name does not exist, but it is not a
    // link, so it is the answer.
    EXPECT_EQ(manager().resolveSymlink(path("link0")), "");
    EXPECT_EQ(manager().resolveSymlink(path("link100")), path("link300"));
}

TEST_F(KXUnixFSManagerTest, CreateNewDirectory) {
    // The mode check below needs a known mask: the user's own, such as 077, would turn 0755 into
    // 0700. The mask belongs to the process, so it is restored before the first ASSERT, which may
    // leave the function.
    const mode_t saved = umask(022);
    std::unique_ptr<KXDir> made(manager().createNewDirectory(path("x/y")));
    umask(saved);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->path(), path("x/y"));
    struct stat status;
    ASSERT_EQ(stat(path("x").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0755u);
    ASSERT_EQ(stat(path("x/y").c_str(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));

    // An existing folder is fine; a plain file on the way is not.
    EXPECT_NE(std::unique_ptr<KXDir>(manager().createNewDirectory(path("x/y"))), nullptr);
    std::ofstream(path("plain")) << "";
    EXPECT_EQ(manager().createNewDirectory(path("plain/z")), nullptr);
    EXPECT_FALSE(std::filesystem::exists(path("plain/z")));
    EXPECT_EQ(manager().createNewDirectory("relative/folder"), nullptr);
}

TEST_F(KXUnixFSManagerTest, PlainStreamsThroughTheManager) {
    std::unique_ptr<KXOutputStream> out(manager().createOutputStream(path("s")));
    EXPECT_FALSE(std::filesystem::exists(path("s"))); // nothing on disk yet
    ASSERT_TRUE(out->open());
    out->write("stream");
    EXPECT_TRUE(out->close());
    std::unique_ptr<KXInputStream> in(manager().createPlainInputStream(path("s")));
    ASSERT_TRUE(in->open());
    // Larger than the six bytes written, so the count shows that read stops at the end of the
    // data. No terminator is added, hence the explicit length below.
    char buffer[16];
    EXPECT_EQ(in->read(buffer, sizeof(buffer)), 6u);
    EXPECT_EQ(std::string(buffer, 6), "stream");
}

} // namespace
