/*
 * Carries out path, file and folder operations with POSIX calls. Path cleaning works on the text
 * alone, with a home and a working folder taken from the environment once per run. Link resolution
 * passes each target it reads through that cleaning, so that paths already visited can be
 * recognised by comparing strings. Failures of the system calls come back as plain values: null,
 * false, an empty string or a default status.
 */
#include "KXUnixFSManager.h"

#include <cerrno>
#include <cstdlib>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "KXUnixFSDir.h"
#include "KXUnixFileInputStream.h"
#include "KXUnixFileOutputStream.h"

namespace {

std::string environmentValue(const char *name) {
    // getenv gives null for an unset variable, and a std::string must not be built from null;
    // unset therefore counts as empty.
    const char *value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

const std::string &homeDirectory() {
    static const std::string home = environmentValue("HOME");
    return home;
}

const std::string &workingDirectory() {
    static const std::string pwd = environmentValue("PWD");
    return pwd;
}

bool endsWith(const std::string &str, const char *suffix, std::size_t length) {
    return str.size() >= length && str.compare(str.size() - length, length, suffix) == 0;
}

} // namespace

void KXUnixFSManager::normalizeRealPath(std::string &path) const {
    // Both are read on the first call, whatever the path.
    const std::string &home = homeDirectory();
    const std::string &pwd = workingDirectory();

    if (path.empty()) {
        path = pwd;
    } else if (path == "~" || path.compare(0, 2, "~/") == 0) {
        path = home + path.substr(1);
    } else if (path[0] != '/' && path[0] != '~') {
        path = pwd + "/" + path;
    }

    // Trailing slashes go first, otherwise "/a/b/../" would come out as "/a/". A lone "/" is kept.
    std::size_t end = path.size();
    while (end > 1 && path[end - 1] == '/') {
        --end;
    }
    path.erase(end);

    // Each round removes one "/.." and the name before it: in "/a/b/../c" the match is at 4 and
    // the slash before it at 2, so erasing 5 characters from 2 leaves "/a/c". At the root there is
    // no name to drop, and "/../x" becomes "/x".
    for (std::size_t index; (index = path.find("/../")) != std::string::npos;) {
        const std::size_t previous = index == 0 ? std::string::npos : path.rfind('/', index - 1);
        const std::size_t start = previous == std::string::npos ? 0 : previous;
        path.erase(start, index + 3 - start);
    }
    if (endsWith(path, "/..", 3)) {
        const std::size_t previous =
            path.size() < 4 ? std::string::npos : path.rfind('/', path.size() - 4);
        path.erase(previous == std::string::npos ? 0 : previous);
    }
    for (std::size_t index; (index = path.find("/./")) != std::string::npos;) {
        path.erase(index, 2);
    }
    while (path.size() >= 2 && endsWith(path, "/.", 2)) {
        path.erase(path.size() - 2);
    }
    for (std::size_t index; (index = path.find("//")) != std::string::npos;) {
        path.erase(index, 1);
    }
}

std::string KXUnixFSManager::resolveSymlink(const std::string &path) const {
    std::string current = path;
    std::set<std::string> visited;
    for (int links = 0; links < 256; ++links) {
        visited.insert(current);
        char buffer[2048];
        const ssize_t length = readlink(current.c_str(), buffer, sizeof(buffer));
        // readlink fails on anything but a link, which ends the chain. A full buffer may hold a
        // target cut short, so the link itself is returned instead.
        if (length <= 0 || length == static_cast<ssize_t>(sizeof(buffer))) {
            return current;
        }
        std::string target(buffer, static_cast<std::size_t>(length));
        // A relative target counts from the folder of its link: "../b" read from "/a/link" becomes
        // "/a/../b" and then "/b".
        if (target[0] != '/') {
            target = parentPath(current) + "/" + target;
        }
        normalizeRealPath(target);
        if (visited.count(target) != 0) {
            return target;
        }
        current = target;
    }
    return std::string();
}

KXInputStream *KXUnixFSManager::createPlainInputStream(const std::string &path) const {
    return new KXUnixFileInputStream(path);
}

KXOutputStream *KXUnixFSManager::createOutputStream(const std::string &path) const {
    return new KXUnixFileOutputStream(path);
}

KXDir *KXUnixFSManager::createPlainDirectory(const std::string &path) const {
    return new KXUnixFSDir(path);
}

KXDir *KXUnixFSManager::createNewDirectory(const std::string &path) const {
    // Gathered deepest first and made in reverse, because mkdir needs the parent to exist: with
    // only "/a" there, "/a/b" is made before "/a/b/c". If one fails, those already made stay.
    std::vector<std::string> missing;
    std::string current = path;
    while (current.size() > 1) {
        struct stat status;
        if (stat(current.c_str(), &status) == 0) {
            if (S_ISDIR(status.st_mode)) {
                break;
            }
            return nullptr;
        }
        missing.push_back(current);
        const std::size_t index = current.rfind('/');
        if (index == std::string::npos) {
            return nullptr;
        }
        current.erase(index);
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (mkdir(it->c_str(), 0777) != 0) {
            return nullptr;
        }
    }
    return createPlainDirectory(path);
}

KXFileInfo KXUnixFSManager::fileInfo(const std::string &path) const {
    KXFileInfo info;
    struct stat status;
    // stat follows links, so a link whose target is gone is reported as missing.
    if (stat(path.c_str(), &status) == 0) {
        info.exists = true;
        info.isDirectory = S_ISDIR(status.st_mode);
        info.size = static_cast<std::size_t>(status.st_size);
    }
    return info;
}

bool KXUnixFSManager::removeFile(const std::string &path) const {
    return unlink(path.c_str()) == 0;
}

int KXUnixFSManager::findArchiveFileNameDelimiter(const std::string &path) const {
    // The last colon counts, so "book.zip:images/c.jpg" gives 8.
    const std::size_t index = path.rfind(':');
    return index == std::string::npos ? -1 : static_cast<int>(index);
}

KXSharedPtr<KXDir> KXUnixFSManager::rootDirectory() const {
    return KXSharedPtr<KXDir>(createPlainDirectory(rootDirectoryPath()));
}

const std::string &KXUnixFSManager::rootDirectoryPath() const {
    static const std::string root = "/";
    return root;
}

std::string KXUnixFSManager::parentPath(const std::string &path) const {
    if (path == rootDirectoryPath()) {
        return path;
    }
    const int index = findLastFileNameDelimiter(path);
    // For index 0 the substring would be empty, hence the root.
    return index <= 0 ? rootDirectoryPath() : path.substr(0, static_cast<std::size_t>(index));
}

bool KXUnixFSManager::canRemoveFile(const std::string &path) const {
    // Deleting an entry changes its folder, so the folder's write permission is what matters.
    return access(parentPath(path).c_str(), W_OK) == 0;
}
