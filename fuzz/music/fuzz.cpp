// MP3 file information from untrusted bytes: tags, the first-frame search
// and the length, through an in-memory file.
#include "Mp3Info.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const int fd = memfd_create("mp3info-fuzz", MFD_CLOEXEC);
    if (fd < 0) {
        return 0;
    }
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n <= 0) {
            break;
        }
        done += static_cast<size_t>(n);
    }
    Mp3Info info{};
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    getMp3Info(path.c_str(), info);
    ::close(fd);
    return 0;
}
