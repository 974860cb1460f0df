#ifndef KXQTFSMANAGER_H
#define KXQTFSMANAGER_H

#include "KXUnixFSManager.h"

// The file-system manager installed on the device: POSIX calls, with file
// names converted from the toolkit's local 8-bit encoding to UTF-8.
class KXQtFSManager : public KXUnixFSManager {
public:
    std::string convertFilenameToUtf8(const std::string &name) const override;
};

#endif // KXQTFSMANAGER_H
