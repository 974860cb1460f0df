#ifndef KXLIBRARYTESTFOLDERS_H
#define KXLIBRARYTESTFOLDERS_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "KXLibrary.h"

// A temporary folder holding framework, application and user folders, put
// in place of the library's folders for one test and restored (and the
// folder removed) after it.
class KXLibraryTestFolders {
public:
    // The prefix names the temporary folder, e.g. "kxconfig".
    explicit KXLibraryTestFolders(const std::string &prefix) {
        std::string pattern = testing::TempDir() + prefix + "XXXXXX";
        if (mkdtemp(&pattern[0]) != nullptr) {
            myRoot = std::filesystem::path(pattern).lexically_normal().string();
        }
        mySaved[0] = KXLibrary::FrameworkDirectory;
        mySaved[1] = KXLibrary::ApplicationDirectory;
        mySaved[2] = KXLibrary::DefaultFilesPrefix;
        mySaved[3] = KXLibrary::UserDirectory;
        KXLibrary::FrameworkDirectory = myRoot + "/framework";
        KXLibrary::ApplicationDirectory = myRoot + "/application";
        KXLibrary::DefaultFilesPrefix = KXLibrary::ApplicationDirectory + "/default/";
        KXLibrary::UserDirectory = myRoot + "/user";
    }
    ~KXLibraryTestFolders() {
        KXLibrary::FrameworkDirectory = mySaved[0];
        KXLibrary::ApplicationDirectory = mySaved[1];
        KXLibrary::DefaultFilesPrefix = mySaved[2];
        KXLibrary::UserDirectory = mySaved[3];
        if (!myRoot.empty()) {
            std::filesystem::remove_all(myRoot);
        }
    }
    KXLibraryTestFolders(const KXLibraryTestFolders &) = delete;
    KXLibraryTestFolders &operator=(const KXLibraryTestFolders &) = delete;

    const std::string &root() const { return myRoot; }

    // Writes the file, making its folders first.
    static void write(const std::string &path, const std::string &text) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

private:
    std::string myRoot;
    std::string mySaved[4];
};

#endif // KXLIBRARYTESTFOLDERS_H
