#ifndef CONFIGTESTFOLDERS_H
#define CONFIGTESTFOLDERS_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../filesystem/KXTestFSManager.h"
#include "DeviceRoot.h"
#include "KXLibrary.h"
#include "KXUnicodeUtil.h"

// Temporary framework, application and user folders for the options store,
// put in place of the library's folders for one test and restored after it.
class ConfigTestFolders {
public:
    ConfigTestFolders() {
        installTestFSManager();
        loadCaseTable();
        std::string pattern = testing::TempDir() + "kxconfigXXXXXX";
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
    ~ConfigTestFolders() {
        KXLibrary::FrameworkDirectory = mySaved[0];
        KXLibrary::ApplicationDirectory = mySaved[1];
        KXLibrary::DefaultFilesPrefix = mySaved[2];
        KXLibrary::UserDirectory = mySaved[3];
        if (!myRoot.empty()) {
            std::filesystem::remove_all(myRoot);
        }
    }

    const std::string &root() const { return myRoot; }
    std::string user(const std::string &name) const {
        return KXLibrary::UserDirectory + "/" + name;
    }

    void writeApplicationDefaults(const std::string &text) const {
        write(KXLibrary::DefaultFilesPrefix + "config.xml", text);
    }
    void writeFrameworkDefaults(const std::string &text) const {
        write(KXLibrary::FrameworkDirectory + "/default/config.xml", text);
    }
    void writeUserFile(const std::string &name, const std::string &text) const {
        write(user(name), text);
    }

    static void write(const std::string &path, const std::string &text) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string read(const std::string &path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static bool exists(const std::string &path) { return std::filesystem::exists(path); }

private:
    // The user files' extensions are compared lower-cased, which needs the
    // engine's character table: it is read from the staged framework folder
    // (unless another test left it loaded) before the test's own folders
    // take that folder's place.
    static void loadCaseTable() {
        const std::string saved = KXLibrary::FrameworkDirectory;
        KXLibrary::FrameworkDirectory = DeviceRoot::qteShare() + "/kestrix";
        stringToLowerCase("X");
        KXLibrary::FrameworkDirectory = saved;
    }

    std::string myRoot;
    std::string mySaved[4];
};

// The data folder of the source tree, where the data generators and their
// tables are.
inline std::string sourceDataFolder() {
    return std::string(QUILLO_SOURCE_DIR) + "/data";
}

// A whole options document around the given group elements.
inline std::string configXml(const std::string &body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<config>\n" + body + "</config>\n";
}

#endif // CONFIGTESTFOLDERS_H
