#ifndef KXFILEMANAGER_H
#define KXFILEMANAGER_H

#include "KXUnixFSManager.h"

// kxtool's file-system manager for its file commands: the device's POSIX
// calls without the toolkit. Those commands write names as the file system
// and the archives give them, byte for byte, and never ask for a name in
// UTF-8; the toolkit's conversion from the local encoding (and its start-up
// with ICU) stays in kxtool-engine, whose commands show names to a reader.
class KxFileManager : public KXUnixFSManager {
public:
    // The name unchanged.
    std::string convertFilenameToUtf8(const std::string &name) const override;
};

#endif // KXFILEMANAGER_H
