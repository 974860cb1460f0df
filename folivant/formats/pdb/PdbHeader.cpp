/*
 * Reads the fixed fields in file order, then the list of record offsets, and checks the list
 * against the file size. The object is filled as it goes, so after a false result its fields may
 * hold partial data.
 */
#include "PdbHeader.h"

#include "KXInputStream.h"
#include "PdbIntegerReaders.h"

bool PdbHeader::read(KXSharedPtr<KXInputStream> stream) {
    if (stream.isNull()) {
        return false;
    }
    const std::size_t start = stream->offset();
    name.assign(32, '\0');
    stream->read(&name[0], 32);
    readUInt16BE(*stream, attributes);
    stream->seek(26, false);
    typeAndCreator.assign(8, '\0');
    stream->read(&typeAndCreator[0], 8);
    stream->seek(8, false);

    recordOffsets.clear();
    std::uint16_t count = 0;
    readUInt16BE(*stream, count);
    // The fixed part is 32 + 2 + 26 + 8 + 8 + 2 = 78 bytes, and each entry is a 4-byte offset plus
    // 4 skipped bytes: three records end at start + 102.
    const std::size_t headerEnd = start + 78 + 8 * static_cast<std::size_t>(count);
    const std::size_t fileSize = stream->openedSize();
    // The list must fit in the file before anything is reserved for it.
    if (fileSize != 0 && headerEnd > fileSize) {
        return false;
    }
    recordOffsets.reserve(count);
    for (std::uint16_t i = 0; i < count; ++i) {
        std::uint32_t recordStart = 0;
        readUInt32BE(*stream, recordStart);
        recordOffsets.push_back(recordStart);
        stream->seek(4, false);
    }
    if (stream->offset() != headerEnd) {
        return false;
    }
    for (std::uint32_t recordStart : recordOffsets) {
        if (fileSize != 0 && recordStart > fileSize) {
            return false;
        }
    }
    return true;
}
