#ifndef TEXTTESTFSMANAGER_H
#define TEXTTESTFSMANAGER_H

#include <string>

#include "KXFSManager.h"
#include "KXUnixFSManager.h"

// File names are taken as they are: the text tests run without the
// toolkit's codecs.
class TextStyleTestFSManager : public KXUnixFSManager {
public:
    std::string convertFilenameToUtf8(const std::string &name) const override { return name; }
};

// Unless one is installed already: every test of the run shares it.
inline void installTextTestFSManager() {
    if (!KXFSManager::hasInstance()) {
        KXFSManager::installInstance(new TextStyleTestFSManager());
    }
}

#endif // TEXTTESTFSMANAGER_H
