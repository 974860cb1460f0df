/*
 * Checks KXUnixFSDir in two ways: against real files, folders and symlinks in a temporary folder,
 * and against paths that are handled as text, with nothing made on disk for them. The fixture
 * installs the file system manager first, then makes a new folder for each test and removes it
 * afterwards. The listing test fills that folder and compares the sorted results with and without
 * following links; the other test checks names, parents and item paths.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "KXTestFSManager.h"
#include "KXUnixFSDir.h"

namespace {

class KXUnixFSDirTest : public testing::Test {
protected:
    void SetUp() override {
        installTestFSManager();
        // mkdtemp overwrites the six X's in place, so it needs a writable string, not a literal.
        std::string pattern = testing::TempDir() + "kxdirXXXXXX";
        ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
        myFolder = pattern;
        // The listing test compares dir.path() with this text exactly, so it has to be in the
        // manager's normal form, without doubled slashes.
        KXFSManager::Instance().normalizeRealPath(myFolder);
    }
    void TearDown() override { std::filesystem::remove_all(myFolder); }

    std::string path(const std::string &name) const { return myFolder + "/" + name; }

    // The order in which a folder returns its entries is not fixed, so results are sorted here and
    // the expected lists are written in sorted order.
    static std::vector<std::string> sorted(std::vector<std::string> names) {
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string myFolder;
};

TEST_F(KXUnixFSDirTest, ListsFilesAndFoldersWithOrWithoutLinks) {
    std::ofstream(path("a.txt")) << "a";
    ASSERT_EQ(mkdir(path("sub").c_str(), 0755), 0);
    ASSERT_EQ(symlink("a.txt", path("file-link").c_str()), 0);
    ASSERT_EQ(symlink("sub", path("dir-link").c_str()), 0);
    // Has no target to be a file or a folder, so it is expected in neither list, even when links
    // are followed.
    ASSERT_EQ(symlink("nowhere", path("dangling").c_str()), 0);

    KXUnixFSDir dir(myFolder + "/");
    EXPECT_EQ(dir.path(), myFolder);
    const struct {
        bool followLinks;
        std::vector<std::string> files;
        std::vector<std::string> folders;
    } cases[] = {
        {false, {"a.txt"}, {"sub"}},
        {true, {"a.txt", "file-link"}, {"dir-link", "sub"}},
    };
    for (const auto &c : cases) {
        std::vector<std::string> files{"kept"};
        dir.collectFiles(files, c.followLinks);
        EXPECT_EQ(files.front(), "kept"); // appended to, not cleared
        files.erase(files.begin());
        EXPECT_EQ(sorted(files), c.files) << c.followLinks;
        std::vector<std::string> folders;
        dir.collectSubDirs(folders, c.followLinks);
        EXPECT_EQ(sorted(folders), c.folders) << c.followLinks;
    }

    std::vector<std::string> none;
    KXUnixFSDir missing(path("missing"));
    missing.collectFiles(none, true);
    missing.collectSubDirs(none, true);
    EXPECT_TRUE(none.empty());
}

TEST_F(KXUnixFSDirTest, NamesAndItemPaths) {
    KXUnixFSDir root("/");
    EXPECT_TRUE(root.isRoot());
    EXPECT_EQ(root.name(), "");
    EXPECT_EQ(root.itemPath(".."), "/");
    EXPECT_EQ(root.itemPath("b"), "/b");
    EXPECT_EQ(root.delimiter(), "/");

    KXUnixFSDir folder("/media//books/./x/..");
    EXPECT_EQ(folder.path(), "/media/books");
    EXPECT_FALSE(folder.isRoot());
    EXPECT_EQ(folder.name(), "books");
    EXPECT_EQ(folder.parentPath(), "/media");
    EXPECT_EQ(folder.itemPath("b"), "/media/books/b");
    EXPECT_EQ(folder.itemPath(".."), "/media");

    KXSharedPtr<KXDir> top = KXDir::rootDirectory();
    ASSERT_FALSE(top.isNull());
    EXPECT_TRUE(top->isRoot());
    EXPECT_EQ(top->path(), "/");
}

} // namespace
