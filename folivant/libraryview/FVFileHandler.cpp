/*
 * Lists one folder at a time for the file tree and turns an accepted file into a book record. Each
 * folder change goes through setFolder(), which drops the cached listing; subnodes() builds it
 * again at the next request. The folder is read from the option at construction and written back
 * at destruction.
 */
#include "FVFileHandler.h"

#include <algorithm>

#include "BookLibrary.h"
#include "KXDir.h"
#include "KXFile.h"
#include "LibraryViewHooks.h"

FVFileHandler::FVFileHandler() : myFolderOption("ui", "OpenFileDialog", "Directory", "~") {
    std::string folder = myFolderOption.value();
    // Both an empty value and the default "~" stand for the home folder, or "/" when HOME is not
    // set.
    if (folder.empty() || folder == "~") {
        const char *home = std::getenv("HOME");
        folder = home != nullptr ? home : "/";
    }
    setFolder(folder);
}

FVFileHandler::~FVFileHandler() {
    myFolderOption.setValue(myFolder);
}

void FVFileHandler::setFolder(const std::string &path) {
    myFolder = KXFile(path).path();
    mySubnodesMade = false;
    addUpdateFlags(UpdateAll);
}

std::string FVFileHandler::stateDisplayName() const {
    return KXFile(myFolder).utf8Path();
}

const std::vector<KXSharedPtr<KXTreeNodeInfo>> &FVFileHandler::subnodes() const {
    if (mySubnodesMade) {
        return mySubnodes;
    }
    mySubnodes.clear();
    // Set before the folder is opened, so a folder that cannot be opened gives an empty list that
    // is kept until the next setFolder().
    mySubnodesMade = true;
    const KXSharedPtr<KXDir> dir = KXFile(myFolder).openDirectory();
    if (dir.isNull()) {
        return mySubnodes;
    }
    if (!dir->isRoot()) {
        mySubnodes.push_back(
            KXSharedPtr<KXTreeNodeInfo>(new KXTreeNodeInfo("..", "..", "upfolder", true)));
    }
    std::vector<std::string> folders;
    std::vector<std::string> files;
    dir->collectSubDirs(folders, true);
    dir->collectFiles(files, true);
    // Folders and files are sorted apart, by byte value, so "B" comes before "a" and folders
    // precede files.
    std::sort(folders.begin(), folders.end());
    std::sort(files.begin(), files.end());
    for (const std::string &name : folders) {
        mySubnodes.push_back(
            KXSharedPtr<KXTreeNodeInfo>(new KXTreeNodeInfo(name, name, "folder", true)));
    }
    for (const std::string &name : files) {
        mySubnodes.push_back(
            KXSharedPtr<KXTreeNodeInfo>(new KXTreeNodeInfo(name, name, "file", false)));
    }
    return mySubnodes;
}

void FVFileHandler::changeFolder(const KXTreeNodeInfo &node) {
    const KXSharedPtr<KXDir> dir = KXFile(myFolder).openDirectory();
    if (dir.isNull()) {
        return;
    }
    // Only names of this folder's own listing: no path separators.
    if (node.id() == "..") {
        if (!dir->isRoot()) {
            setFolder(dir->parentPath());
        }
    } else if (node.id().find('/') == std::string::npos && node.id() != ".") {
        setFolder(dir->itemPath(node.id()));
    }
}

bool FVFileHandler::accept(const KXTreeNodeInfo &node) {
    // Accepting a folder just enters it; false tells the caller that no book was chosen.
    if (node.isFolder()) {
        changeFolder(node);
        return false;
    }
    const KXSharedPtr<KXDir> dir = KXFile(myFolder).openDirectory();
    if (dir.isNull() || node.id().find('/') != std::string::npos ||
        LibraryViewHooks::instance().createBookForFile == nullptr) {
        return false;
    }
    const std::string path = dir->itemPath(node.id());
    // The library is searched before createBookForFile runs, so the flag describes the state
    // before the record was made. Paths must match exactly as strings.
    myWasInLibrary = false;
    for (const KXSharedPtr<BookRecord> &book : BookLibrary::instance().books()) {
        if (book->filePath() == path) {
            myWasInLibrary = true;
            break;
        }
    }
    myBook = LibraryViewHooks::instance().createBookForFile(path);
    return !myBook.isNull();
}
