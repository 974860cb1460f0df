#include "KXCacheFile.h"

#include "KXRegularFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>

namespace {

// A folder opened as itself, not through a link; -1 when it is not one.
int openRealFolder(int at, const char *name) {
    return ::openat(at, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// The folder made as needed in its parent, made as needed in turn: both
// real folders. -1 when either cannot be made or is not a folder.
int openCacheFolder(const std::string &folder) {
    const std::size_t slash = folder.find_last_of('/');
    const std::string parent = slash == std::string::npos ? "."
                               : slash == 0               ? "/"
                                                          : folder.substr(0, slash);
    const std::string leaf = slash == std::string::npos ? folder : folder.substr(slash + 1);
    if (leaf.empty() || leaf == "." || leaf == "..") {
        return -1;
    }
    int parentFd = openRealFolder(AT_FDCWD, parent.c_str());
    if (parentFd < 0 && errno == ENOENT && ::mkdir(parent.c_str(), 0755) == 0) {
        parentFd = openRealFolder(AT_FDCWD, parent.c_str());
    }
    if (parentFd < 0) {
        return -1;
    }
    int fd = openRealFolder(parentFd, leaf.c_str());
    if (fd < 0 && errno == ENOENT && ::mkdirat(parentFd, leaf.c_str(), 0755) == 0) {
        fd = openRealFolder(parentFd, leaf.c_str());
    }
    ::close(parentFd);
    return fd;
}

// A new file of a name of its own beside name, opened for writing; -1 when
// none can be made.
int createTemporary(int folderFd, const std::string &name, std::string &temporary) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const unsigned long long stir =
            static_cast<unsigned long long>(
                std::chrono::steady_clock::now().time_since_epoch().count()) ^
            (static_cast<unsigned long long>(::getpid()) << 32) ^ ++counter;
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, ".%08llx", stir & 0xFFFFFFFFull);
        temporary = name + suffix;
        const int fd = ::openat(folderFd, temporary.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

} // namespace

bool KXCacheFile::read(const std::string &path, std::size_t leastBytes, std::uint64_t mostBytes,
                       std::shared_ptr<void> &data, std::size_t &size) {
    const int fd = KXRegularFile::openForReading(path, KXRegularFile::RefuseLinks);
    if (fd < 0) {
        return false;
    }
    struct stat status;
    bool ok = ::fstat(fd, &status) == 0 &&
              static_cast<std::uint64_t>(status.st_size) >= leastBytes &&
              static_cast<std::uint64_t>(status.st_size) <= mostBytes;
    if (ok) {
        size = static_cast<std::size_t>(status.st_size);
        void *memory = ::mmap(nullptr, size, PROT_READ | PROT_WRITE,
                              MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        ok = memory != MAP_FAILED;
        if (ok) {
            data.reset(memory, [size](void *at) { ::munmap(at, size); });
        }
    }
    if (ok) {
        char *into = static_cast<char *>(data.get());
        std::size_t done = 0;
        while (done < size) {
            const ssize_t got = ::read(fd, into + done, size - done);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got <= 0) {
                break;
            }
            done += static_cast<std::size_t>(got);
        }
        // A file that grew while it was read is not the one measured.
        char more;
        ok = done == size && ::read(fd, &more, 1) == 0;
    }
    ::close(fd);
    return ok;
}

bool KXCacheFile::write(const std::string &folder, const std::string &path, const void *bytes,
                        std::size_t size) {
    if (folder.empty() || path.size() <= folder.size() + 1 ||
        path.compare(0, folder.size(), folder) != 0 || path[folder.size()] != '/' ||
        path.find('/', folder.size() + 1) != std::string::npos) {
        return false;
    }
    const std::string name = path.substr(folder.size() + 1);
    const int folderFd = openCacheFolder(folder);
    if (folderFd < 0) {
        return false;
    }
    // Not synced to the medium, unlike a document: a file cut short by a
    // power loss fails its own size and checksum and is made again, and a
    // sync cost a cold start more processor time than all the rest of the
    // writing.
    std::string temporary;
    const int fd = createTemporary(folderFd, name, temporary);
    if (fd < 0) {
        ::close(folderFd);
        return false;
    }
    const char *at = static_cast<const char *>(bytes);
    std::size_t left = size;
    while (left > 0) {
        const ssize_t done = ::write(fd, at, left);
        if (done < 0 && errno == EINTR) {
            continue;
        }
        if (done <= 0) {
            break;
        }
        at += done;
        left -= static_cast<std::size_t>(done);
    }
    const bool written = ::close(fd) == 0 && left == 0;
    const bool renamed =
        written && ::renameat(folderFd, temporary.c_str(), folderFd, name.c_str()) == 0;
    if (!renamed) {
        ::unlinkat(folderFd, temporary.c_str(), 0);
    }
    ::close(folderFd);
    return renamed;
}
