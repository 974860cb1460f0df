#ifndef KXFILE_H
#define KXFILE_H

#include <cstddef>
#include <string>

#include "KXFileInfo.h"
#include "KXSharedPtr.h"

class KXDir;
class KXInputStream;
class KXOutputStream;

// The engine's file name. A path names a disk file, optionally followed by
// members of archives, each introduced by ":" (/m/a.zip:dir/b.zip:c.fb2);
// the last ":" separates the innermost member from its container. The kind
// of compression and archive comes from the name's endings (.gz, .bz2,
// .zip, .tar, .tgz, .ipk) unless one was forced for the path.
//
// Disk-file streams are shared through a program-wide cache keyed by path,
// so every member of an archive opened while someone holds the archive's
// stream reuses that stream and the walk of its headers.
class KXFile {
public:
    static constexpr int NONE = 0x000;
    static constexpr int GZIP = 0x001;
    static constexpr int BZIP2 = 0x002;
    static constexpr int COMPRESSED = 0x0ff;
    static constexpr int ZIP = 0x100;
    static constexpr int TAR = 0x200;
    static constexpr int ARCHIVE = 0xf00;

    explicit KXFile(const std::string &path);

    const std::string &path() const { return myPath; }
    // The text after the last ":" (or, without one, the last "/").
    const std::string &name() const { return myName; }
    const std::string &nameWithoutExtension() const { return myNameWithoutExtension; }
    // Lower case, without the compression ending: "fb2" for Book.FB2.GZ.
    const std::string &extension() const { return myExtension; }
    int archiveType() const { return myArchiveType; }

    // The status is read once, on first use. A member of an archive exists
    // when its archive lists it; its size is that of the archive.
    bool exists() const;
    bool isDirectory() const;
    std::size_t size() const;

    // Reads this path as that kind from now on, in every KXFile made for it.
    void forceArchiveType(int type);

    // A disk file (shared through the stream cache), or a member of a zip
    // or tar archive at any depth; decoded as the name says. Empty for a
    // folder, or a member whose container is no archive.
    KXSharedPtr<KXInputStream> openInputStream() const;
    // Writes through a temporary file that replaces the target on close.
    // Empty for archive members, and for compressed names unless forced
    // (a forced one receives plain data).
    KXSharedPtr<KXOutputStream> openOutputStream(bool force = false) const;
    // A disk folder, or a zip or tar archive as a folder. A missing folder
    // is made (with its parents) when create is true.
    KXSharedPtr<KXDir> openDirectory(bool create = false) const;

    // Deletes the disk file.
    bool remove() const;
    bool canRemove() const;

    // The disk file that holds the path: /m/a.zip for /m/a.zip:b.zip:c.
    std::string physicalFilePath() const;
    // The path with the symbolic links of its disk part resolved.
    std::string resolvedPath() const;
    std::string utf8Path() const;

private:
    void fillInfo() const;

    std::string myPath;
    std::string myName;
    std::string myNameWithoutExtension;
    std::string myExtension;
    int myArchiveType = NONE;

    mutable bool myInfoIsFilled = false;
    mutable KXFileInfo myInfo;
};

#endif // KXFILE_H
