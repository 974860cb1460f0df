#ifndef KXTESTFSMANAGER_H
#define KXTESTFSMANAGER_H

#include "KXUnixFSManager.h"

// The engine-core tests run without the toolkit, so the manager they
// install keeps file names as they are.
class KXTestFSManager : public KXUnixFSManager {
public:
    std::string convertFilenameToUtf8(const std::string &name) const override { return name; }
};

// Installs the test manager unless one is installed already (every test of
// the executable shares the one manager of the run).
inline void installTestFSManager() {
    if (!KXFSManager::hasInstance()) {
        KXFSManager::installInstance(new KXTestFSManager());
    }
}

#endif // KXTESTFSMANAGER_H
