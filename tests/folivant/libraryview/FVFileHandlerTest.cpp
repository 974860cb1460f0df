/*
 * Drives FVFileHandler through a small folder tree as a file dialog would: list the rows, accept
 * one, move on. The start folder comes from an option, and the handler leaves its last folder
 * there. Accepting a folder row moves the handler, while accepting a file row makes the chosen
 * book through a hook.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FVFileHandler.h"
#include "KXStringOption.h"
#include "LibraryViewHooks.h"
#include "LibraryViewTestSupport.h"

namespace {

// A folder's id gets a slash, so one comparison covers order and kind: "../" first, then folders,
// then files by name.
std::vector<std::string> fvFileHandlerTestRows(const FVFileHandler &handler) {
    std::vector<std::string> rows;
    for (const KXSharedPtr<KXTreeNodeInfo> &node : handler.subnodes()) {
        rows.push_back(node->id() + (node->isFolder() ? "/" : ""));
    }
    return rows;
}

TEST(FVFileHandlerTest, WalksFoldersAndKeepsTheLastOne) {
    LibraryViewTestLibrary library;
    const std::string root = library.scope.root() + "/shelf";
    BooksDBTestScope::writeFile(root + "/b.txt", "Bee.\n");
    BooksDBTestScope::writeFile(root + "/a.txt", "Ay.\n");
    BooksDBTestScope::writeFile(root + "/sub/c.txt", "Sea.\n");
    // Must be set before the handler is made, which starts in this folder.
    KXStringOption("ui", "OpenFileDialog", "Directory", "~").setValue(root);
    LibraryViewHooks::instance().createBookForFile = [](const std::string &path) {
        return BookRecord::createForFile(path);
    };
    {
        FVFileHandler handler;
        EXPECT_EQ((std::vector<std::string>{"../", "sub/", "a.txt", "b.txt"}),
                  fvFileHandlerTestRows(handler));
        // A folder row goes into the folder and is not taken.
        EXPECT_FALSE(handler.accept(KXTreeNodeInfo("sub", "sub", "folder", true)));
        EXPECT_EQ(root + "/sub", handler.folder());
        EXPECT_EQ((std::vector<std::string>{"../", "c.txt"}), fvFileHandlerTestRows(handler));
        // Names from outside the listing that climb out are refused.
        EXPECT_FALSE(handler.accept(KXTreeNodeInfo("../a.txt", "a", "file", false)));
        // The refused row must not leave a book behind.
        EXPECT_TRUE(handler.chosenBook().isNull());
        EXPECT_TRUE(handler.accept(KXTreeNodeInfo("c.txt", "c.txt", "file", false)));
        EXPECT_EQ(root + "/sub/c.txt", handler.chosenBook()->filePath());
        EXPECT_FALSE(handler.chosenWasInLibrary());
        handler.changeFolder(KXTreeNodeInfo("..", "..", "folder", true));
        EXPECT_EQ(root, handler.folder());
    }
    // The last move went back up from sub, so the stored folder is the root again.
    EXPECT_EQ(root, KXStringOption("ui", "OpenFileDialog", "Directory", "~").value());
    // There is no fixture here to reset the hooks for later tests.
    LibraryViewHooks::instance() = LibraryViewHooks();
}

} // namespace
