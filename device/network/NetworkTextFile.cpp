#include "NetworkTextFile.h"

#include "KXUnixFileOutputStream.h"

#include <sys/stat.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

NetworkTextFile::Read NetworkTextFile::readLines(const std::string &path,
                                                 std::vector<std::string> &lines) {
    lines.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? Read::Missing : Read::Unreadable;
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ::close(fd);
            return Read::Unreadable;
        }
        if (got == 0)
            break;
        text.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return Read::Ok;
}

bool NetworkTextFile::replace(const std::string &path, const std::string &content,
                              mode_t newFileMode) {
    // An existing file keeps its rights but gains none: a configuration
    // shipped readable by all loses that once a secret goes into it.
    struct stat info;
    const mode_t mode =
        ::stat(path.c_str(), &info) == 0 ? (info.st_mode & newFileMode & 07777) : newFileMode;
    KXUnixFileOutputStream out(path);
    if (!out.open())
        return false;
    out.write(content);
    if (!out.close())
        return false;
    return ::chmod(path.c_str(), mode) == 0;
}
