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
#include "KXLibraryTestFolders.h"
#include "KXUnicodeUtil.h"

// Temporary framework, application and user folders for the options store,
// put in place of the library's folders for one test and restored after it.
class ConfigTestFolders : public KXLibraryTestFolders {
public:
    ConfigTestFolders() : KXLibraryTestFolders("kxconfig") {
        installTestFSManager();
        loadCaseTable();
    }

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
    // (unless another test left it loaded), not from the test's own folders.
    static void loadCaseTable() {
        const std::string saved = KXLibrary::FrameworkDirectory;
        KXLibrary::FrameworkDirectory = DeviceRoot::qteShare() + "/kestrix";
        stringToLowerCase("X");
        KXLibrary::FrameworkDirectory = saved;
    }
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
