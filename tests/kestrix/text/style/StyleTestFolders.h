#ifndef STYLETESTFOLDERS_H
#define STYLETESTFOLDERS_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "KXConfig.h"
#include "KXLibrary.h"
#include "KXOption.h"
#include "KXTextStyleRegistry.h"
#include "TextTestFSManager.h"
#include "XMLConfigManager.h"

// Temporary application and user folders with a fresh, empty options
// store, put in place of the library's folders for one test; styles.xml is
// written into the application's default folder. The registry is deleted
// before and after, so each test reads its own file.
class StyleTestFolders {
public:
    StyleTestFolders() {
        installTextTestFSManager();
        std::string pattern = testing::TempDir() + "kxstyleXXXXXX";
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
        KXTextStyleRegistry::deleteInstance();
        XMLConfigManager::createInstance();
        myStore = KXOption::createConfigInstance();
    }
    ~StyleTestFolders() {
        KXTextStyleRegistry::deleteInstance();
        myStore.reset();
        KXLibrary::FrameworkDirectory = mySaved[0];
        KXLibrary::ApplicationDirectory = mySaved[1];
        KXLibrary::DefaultFilesPrefix = mySaved[2];
        KXLibrary::UserDirectory = mySaved[3];
        if (!myRoot.empty()) {
            std::filesystem::remove_all(myRoot);
        }
    }

    void writeStyles(const std::string &text) const {
        write(KXLibrary::DefaultFilesPrefix + "styles.xml", text);
    }
    static void write(const std::string &path, const std::string &text) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // The stored value, or "missing".
    std::string stored(const std::string &group, const std::string &name) const {
        return myStore->getValue(group, name, "missing");
    }

private:
    std::string myRoot;
    std::string mySaved[4];
    KXSharedPtr<KXConfig> myStore;
};

#endif // STYLETESTFOLDERS_H
