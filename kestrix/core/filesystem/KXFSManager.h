#ifndef KXFSMANAGER_H
#define KXFSMANAGER_H

#include <map>
#include <string>

#include "KXFileInfo.h"
#include "KXSharedPtr.h"

class KXDir;
class KXInputStream;
class KXOutputStream;

// The engine's one gateway to the operating system's file names: path
// normalisation, status queries, plain streams and folders. A path is a
// disk path, optionally followed by archive members each introduced by ":";
// the last ":" separates the innermost member from its container.
//
// One manager is installed at engine start-up and lives for the whole run.
class KXFSManager {
public:
    // The installed manager; one must be installed.
    static KXFSManager &Instance();
    static bool hasInstance();
    // Installs the manager of the run and takes ownership. The first one
    // installed stays: a later one is deleted and false returned.
    static bool installInstance(KXFSManager *manager);
    // Deletes the installed manager (nothing in a run calls this).
    static void deleteInstance();

    KXFSManager() = default;
    KXFSManager(const KXFSManager &) = delete;
    KXFSManager &operator=(const KXFSManager &) = delete;
    virtual ~KXFSManager();

    // The path with symbolic links followed; at a loop, the path where it
    // closes; after 256 links, the empty string.
    virtual std::string resolveSymlink(const std::string &path) const = 0;
    // Makes a disk path absolute and folds ".", ".." and "//" (in place).
    virtual void normalizeRealPath(std::string &path) const = 0;
    // New objects owned by the caller; none touches the disk yet.
    virtual KXInputStream *createPlainInputStream(const std::string &path) const = 0;
    virtual KXOutputStream *createOutputStream(const std::string &path) const = 0;
    virtual KXDir *createPlainDirectory(const std::string &path) const = 0;
    // Makes the folder and its missing parents; null when that fails.
    virtual KXDir *createNewDirectory(const std::string &path) const = 0;
    virtual KXFileInfo fileInfo(const std::string &path) const = 0;
    virtual bool removeFile(const std::string &path) const = 0;
    virtual std::string convertFilenameToUtf8(const std::string &name) const = 0;
    // The position of the archive delimiter ":" that separates the innermost
    // member, or -1.
    virtual int findArchiveFileNameDelimiter(const std::string &path) const = 0;
    virtual KXSharedPtr<KXDir> rootDirectory() const = 0;
    virtual const std::string &rootDirectoryPath() const = 0;
    // The folder (or, for an archive member, the archive) holding the path.
    virtual std::string parentPath(const std::string &path) const = 0;
    // Whether the folder part of the path is writable.
    virtual bool canRemoveFile(const std::string &path) const = 0;

    // The container part as a real disk path, the member part with
    // normalizeUnixPath, joined again by ":" (in place).
    void normalize(std::string &path) const;
    // The archive delimiter when there is one, else the last "/"; -1 when
    // there is neither.
    int findLastFileNameDelimiter(const std::string &path) const;
    // The name with each of : ; < | > + \ / " * ? and NUL replaced.
    static std::string replaceIllegalCharacters(const std::string &name, char replacement);

    // Archive types forced on exact normalised paths (the file-name bits of
    // KXFile); a record overrides the analysis of the name.
    bool findForcedArchiveType(const std::string &path, int &archiveType) const;
    void setForcedArchiveType(const std::string &path, int archiveType);

private:
    std::map<std::string, int> myForcedArchiveTypes;

    static KXFSManager *ourInstance;
};

#endif // KXFSMANAGER_H
