#include "KXFileChecksum.h"

#include <memory>
#include <zlib.h>

#include "KXFSManager.h"
#include "KXInputStream.h"

bool KXFileChecksum::matches(const std::string &path, std::size_t size, std::uint32_t crc) {
    const KXFSManager &manager = KXFSManager::Instance();
    if (manager.findArchiveFileNameDelimiter(path) != -1) {
        return false;
    }
    const std::unique_ptr<KXInputStream> stream(manager.createPlainInputStream(path));
    if (stream == nullptr || !stream->open()) {
        return false;
    }
    if (stream->openedSize() != size) {
        stream->close();
        return false;
    }
    // Checked a piece at a time in one small buffer: a copy of a whole
    // file would be cleared and written at a start only to be thrown away.
    // A file that grew since its size was taken gives more bytes than it
    // should and does not pass.
    char buffer[16384];
    std::size_t length = 0;
    uLong sum = ::crc32(0L, Z_NULL, 0);
    for (std::size_t got; (got = stream->read(buffer, sizeof buffer)) > 0;) {
        length += got;
        if (length > size) {
            break;
        }
        sum = ::crc32(sum, reinterpret_cast<const Bytef *>(buffer), static_cast<uInt>(got));
    }
    stream->close();
    return length == size && static_cast<std::uint32_t>(sum) == crc;
}
