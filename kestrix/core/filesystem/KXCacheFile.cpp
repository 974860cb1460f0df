#include "KXCacheFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

bool KXCacheFile::read(const std::string &path, std::size_t leastBytes, std::uint64_t mostBytes,
                       std::shared_ptr<void> &data, std::size_t &size) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat status;
    bool ok = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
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
    const std::string parent = folder.substr(0, folder.find_last_of('/'));
    if ((!parent.empty() && ::mkdir(parent.c_str(), 0755) != 0 && errno != EEXIST) ||
        (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST)) {
        return false;
    }
    // Not synced to the medium, unlike a document: a file cut short by a
    // power loss fails its own size and checksum and is made again, and a
    // sync cost a cold start more processor time than all the rest of the
    // writing.
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkstemp(&temporary[0]);
    if (fd < 0) {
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
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}
