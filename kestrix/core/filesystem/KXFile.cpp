/*
 * Splits a path into name, extension and archive type when the object is made, then opens streams
 * and folders according to that type. A path with archive members is handled by recursion: a
 * KXFile for the container is asked for its status, folder or stream, down to the disk file, and
 * each level adds its own reader and decoder. Status is fetched on first use and kept in the
 * object, while disk streams are shared among objects through the cache. The constructor and
 * nearly all other work go through the installed file-system manager.
 */
#include "KXFile.h"

#include <map>
#include <vector>

#include "KXBzip2InputStream.h"
#include "KXDir.h"
#include "KXFSManager.h"
#include "KXGzipInputStream.h"
#include "KXInputStream.h"
#include "KXOutputStream.h"
#include "KXStringUtil.h"
#include "KXTarDir.h"
#include "KXTarInputStream.h"
#include "KXUnicodeUtil.h"
#include "KXZipDir.h"
#include "KXZipInputStream.h"

namespace {

// Normalised disk path to the stream handed out for it, while anyone holds
// that stream. Entries are never removed; an expired one is refilled on the
// next request. Left to die with the process: streams may still be released
// while static objects are destroyed.
std::map<std::string, KXWeakPtr<KXInputStream>> &streamCache() {
    static auto *cache = new std::map<std::string, KXWeakPtr<KXInputStream>>();
    return *cache;
}

// Puts a decompressor around the stream when the type asks for one. Null passes through, so a
// caller can hand on a failed open unchecked.
KXSharedPtr<KXInputStream> decoded(const KXSharedPtr<KXInputStream> &stream, int archiveType) {
    if (stream.isNull()) {
        return stream;
    }
    if ((archiveType & KXFile::GZIP) != 0) {
        return KXSharedPtr<KXInputStream>(new KXGzipInputStream(stream));
    }
    if ((archiveType & KXFile::BZIP2) != 0) {
        return KXSharedPtr<KXInputStream>(new KXBzip2InputStream(stream));
    }
    return stream;
}

// Names are nearly always ASCII, for which the engine's character table
// folds exactly the letters A to Z; such names are folded here, so that
// naming a file does not load the whole table (a file read on first use,
// which would cost every short-lived user, kxtool among them, far more than
// the file it names).
std::string lowerCased(const std::string &text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return stringToLowerCase(text);
        }
    }
    std::string result = text;
    for (char &c : result) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return result;
}

// Shortens both spellings together, so that the next ending is tested on what is left. The name
// must have at least length characters, which the preceding ending test ensures.
void cutEnding(std::string &name, std::string &lowered, std::size_t length) {
    name.erase(name.size() - length);
    lowered.erase(lowered.size() - length);
}

} // namespace

KXFile::KXFile(const std::string &path) : myPath(path) {
    const KXFSManager &manager = KXFSManager::Instance();
    manager.normalize(myPath);

    const int delimiter = manager.findLastFileNameDelimiter(myPath);
    // A delimiter at the very end leaves no text after it, as for the root "/", and the whole path
    // then serves as the name.
    if (delimiter >= 0 && static_cast<std::size_t>(delimiter) + 1 < myPath.size()) {
        myName = myPath.substr(delimiter + 1);
    } else {
        myName = myPath;
    }
    myNameWithoutExtension = myName;

    // A forced type skips the endings altogether, so no compression ending is cut from the name
    // either.
    if (!manager.findForcedArchiveType(myPath, myArchiveType)) {
        myArchiveType = NONE;
        std::string lowered = lowerCased(myNameWithoutExtension);
        // The compression ending goes first so that the archive ending behind it shows:
        // Book.tar.gz loses .gz, then matches .tar, giving TAR | GZIP with extension "tar". The
        // archive endings stay on, so Book.tgz has the same type but extension "tgz".
        if (stringEndsWith(lowered, ".gz")) {
            cutEnding(myNameWithoutExtension, lowered, 3);
            myArchiveType |= GZIP;
        }
        if (stringEndsWith(lowered, ".bz2")) {
            cutEnding(myNameWithoutExtension, lowered, 4);
            myArchiveType |= BZIP2;
        }
        if (stringEndsWith(lowered, ".zip")) {
            myArchiveType |= ZIP;
        } else if (stringEndsWith(lowered, ".tar")) {
            myArchiveType |= TAR;
        } else if (stringEndsWith(lowered, ".tgz") || stringEndsWith(lowered, ".ipk")) {
            myArchiveType |= TAR | GZIP;
        }
    }

    const std::size_t dot = myNameWithoutExtension.rfind('.');
    // A dot in first place starts the name and not an extension: .profile keeps its whole name and
    // has an empty extension.
    if (dot != std::string::npos && dot > 0) {
        myExtension = lowerCased(myNameWithoutExtension.substr(dot + 1));
        myNameWithoutExtension.erase(dot);
    }
}

void KXFile::fillInfo() const {
    // Set before the early returns, so a missing container is remembered too and not looked up
    // again at each query.
    myInfoIsFilled = true;
    const KXFSManager &manager = KXFSManager::Instance();
    const int delimiter = manager.findArchiveFileNameDelimiter(myPath);
    if (delimiter == -1) {
        myInfo = manager.fileInfo(myPath);
        return;
    }
    myInfo = KXFileInfo();
    // For /m/a.zip:b.zip:c this asks /m/a.zip:b.zip, which in turn asks /m/a.zip, where the disk
    // status ends the recursion.
    const KXFile container(myPath.substr(0, delimiter));
    if (!container.exists()) {
        return;
    }
    const KXSharedPtr<KXDir> directory = container.openDirectory(false);
    if (directory.isNull()) {
        return;
    }
    // A member is never a folder; its size is that of its container.
    myInfo.size = container.size();
    myInfo.exists = directory->hasFile(myPath.substr(delimiter + 1));
}

bool KXFile::exists() const {
    if (!myInfoIsFilled) {
        fillInfo();
    }
    return myInfo.exists;
}

bool KXFile::isDirectory() const {
    if (!myInfoIsFilled) {
        fillInfo();
    }
    return myInfo.isDirectory;
}

std::size_t KXFile::size() const {
    if (!myInfoIsFilled) {
        fillInfo();
    }
    return myInfo.size;
}

// The name and extension stay as the constructor derived them, and other KXFile objects already
// made for the path keep their type. The record reaches those made later.
void KXFile::forceArchiveType(int type) {
    if (myArchiveType != type) {
        myArchiveType = type;
        KXFSManager::Instance().setForcedArchiveType(myPath, type);
    }
}

KXSharedPtr<KXInputStream> KXFile::openInputStream() const {
    const KXFSManager &manager = KXFSManager::Instance();
    const int delimiter = manager.findArchiveFileNameDelimiter(myPath);
    if (delimiter == -1) {
        // A reference into the map, so the assignment below refills this same entry. The entry is
        // weak: the stream lives only as long as some caller holds it. What is shared is the
        // stream after decoding, not the raw file.
        KXWeakPtr<KXInputStream> &entry = streamCache()[myPath];
        KXSharedPtr<KXInputStream> stream = entry.lock();
        if (!stream.isNull()) {
            return stream;
        }
        if (isDirectory()) {
            return KXSharedPtr<KXInputStream>();
        }
        stream = decoded(KXSharedPtr<KXInputStream>(manager.createPlainInputStream(myPath)),
                         myArchiveType);
        entry = stream;
        return stream;
    }

    const KXFile container(myPath.substr(0, delimiter));
    // The container's stream arrives already decoded. For /m/a.tar.gz:x.gz the disk file is
    // unzipped by the container, the tar reader picks out x.gz, and the last line decodes that
    // member by its own ending. Member streams are made anew at each call; only the disk stream
    // beneath is cached.
    const KXSharedPtr<KXInputStream> base = container.openInputStream();
    if (base.isNull()) {
        return base;
    }
    const std::string memberName = myPath.substr(delimiter + 1);
    KXSharedPtr<KXInputStream> stream;
    if ((container.archiveType() & ZIP) != 0) {
        stream = KXSharedPtr<KXInputStream>(new KXZipInputStream(base, memberName));
    } else if ((container.archiveType() & TAR) != 0) {
        stream = KXSharedPtr<KXInputStream>(new KXTarInputStream(base, memberName));
    } else {
        return KXSharedPtr<KXInputStream>();
    }
    return decoded(stream, myArchiveType);
}

KXSharedPtr<KXOutputStream> KXFile::openOutputStream(bool force) const {
    const KXFSManager &manager = KXFSManager::Instance();
    // COMPRESSED masks the low byte: a .tgz name (0x201) gives 1 and is refused, a .zip name
    // (0x100) gives 0 and is let through.
    if (!force && (myArchiveType & COMPRESSED) != 0) {
        return KXSharedPtr<KXOutputStream>();
    }
    if (manager.findArchiveFileNameDelimiter(myPath) != -1) {
        return KXSharedPtr<KXOutputStream>();
    }
    return KXSharedPtr<KXOutputStream>(manager.createOutputStream(myPath));
}

KXSharedPtr<KXDir> KXFile::openDirectory(bool create) const {
    const KXFSManager &manager = KXFSManager::Instance();
    // An existing path never reaches the creating part: a plain file that is no archive gives null
    // even when create is true.
    if (exists()) {
        if (isDirectory()) {
            return KXSharedPtr<KXDir>(manager.createPlainDirectory(myPath));
        }
        if ((myArchiveType & ZIP) != 0) {
            return KXSharedPtr<KXDir>(new KXZipDir(myPath));
        }
        if ((myArchiveType & TAR) != 0) {
            return KXSharedPtr<KXDir>(new KXTarDir(myPath));
        }
        return KXSharedPtr<KXDir>();
    }
    if (!create) {
        return KXSharedPtr<KXDir>();
    }
    // The status just read says the folder is missing; dropping it makes the next query see the
    // folder made here.
    myInfoIsFilled = false;
    return KXSharedPtr<KXDir>(manager.createNewDirectory(myPath));
}

bool KXFile::remove() const {
    if (!KXFSManager::Instance().removeFile(myPath)) {
        return false;
    }
    // Only a successful removal drops the kept status, so that exists() asks the disk again.
    myInfoIsFilled = false;
    return true;
}

bool KXFile::canRemove() const {
    return KXFSManager::Instance().canRemoveFile(myPath);
}

std::string KXFile::physicalFilePath() const {
    const KXFSManager &manager = KXFSManager::Instance();
    std::string path = myPath;
    // Each turn cuts the innermost member: /m/a.zip:b.zip:c becomes /m/a.zip:b.zip, then /m/a.zip.
    for (int delimiter = manager.findArchiveFileNameDelimiter(path); delimiter != -1;
         delimiter = manager.findArchiveFileNameDelimiter(path)) {
        path.erase(delimiter);
    }
    return path;
}

std::string KXFile::resolvedPath() const {
    const std::string physical = physicalFilePath();
    // The physical path is a prefix of myPath, so the rest starts with the ":" of the first
    // member, or is empty for a plain disk file.
    return KXFSManager::Instance().resolveSymlink(physical) + myPath.substr(physical.size());
}

std::string KXFile::utf8Path() const {
    return KXFSManager::Instance().convertFilenameToUtf8(myPath);
}
