#ifndef STYLETESTFOLDERS_H
#define STYLETESTFOLDERS_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "KXConfig.h"
#include "KXLibrary.h"
#include "KXLibraryTestFolders.h"
#include "KXOption.h"
#include "KXTextStyleRegistry.h"
#include "TextTestFSManager.h"
#include "XMLConfigManager.h"

// Temporary application and user folders with a fresh, empty options
// store, put in place of the library's folders for one test; styles.xml is
// written into the application's default folder. The registry is deleted
// before and after, so each test reads its own file.
class StyleTestFolders : public KXLibraryTestFolders {
public:
    StyleTestFolders() : KXLibraryTestFolders("kxstyle") {
        installTextTestFSManager();
        KXTextStyleRegistry::deleteInstance();
        XMLConfigManager::createInstance();
        myStore = KXOption::createConfigInstance();
    }
    ~StyleTestFolders() {
        KXTextStyleRegistry::deleteInstance();
        myStore.reset();
    }

    void writeStyles(const std::string &text) const {
        write(KXLibrary::DefaultFilesPrefix + "styles.xml", text);
    }
    // The stored value, or "missing".
    std::string stored(const std::string &group, const std::string &name) const {
        return myStore->getValue(group, name, "missing");
    }

private:
    KXSharedPtr<KXConfig> myStore;
};

#endif // STYLETESTFOLDERS_H
