#ifndef KXUNIXFSMANAGER_H
#define KXUNIXFSMANAGER_H

#include "KXFSManager.h"

// The file-system manager over POSIX calls. The conversion of file names to
// UTF-8 is left to the toolkit's manager.
class KXUnixFSManager : public KXFSManager {
public:
    std::string resolveSymlink(const std::string &path) const override;
    // HOME and PWD are read from the environment at the first call and kept
    // for the rest of the run.
    void normalizeRealPath(std::string &path) const override;
    KXInputStream *createPlainInputStream(const std::string &path) const override;
    KXOutputStream *createOutputStream(const std::string &path) const override;
    KXDir *createPlainDirectory(const std::string &path) const override;
    KXDir *createNewDirectory(const std::string &path) const override;
    KXFileInfo fileInfo(const std::string &path) const override;
    bool removeFile(const std::string &path) const override;
    int findArchiveFileNameDelimiter(const std::string &path) const override;
    KXSharedPtr<KXDir> rootDirectory() const override;
    const std::string &rootDirectoryPath() const override;
    std::string parentPath(const std::string &path) const override;
    bool canRemoveFile(const std::string &path) const override;
};

#endif // KXUNIXFSMANAGER_H
