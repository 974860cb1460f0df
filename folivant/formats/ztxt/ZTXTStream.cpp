#include "ZTXTStream.h"

#include <algorithm>

#include "KXInflater.h"
#include "PdbIntegerReaders.h"

namespace {

// Zero-record fields: version, record count, text length, record size (the
// ten bytes every reader needs), then bookmarks and annotations, and the
// flags byte at 18 whose bit 0 marks a book made for random access.
const std::uint32_t ZeroRecordMinimum = 10;
const std::uint32_t FlagsOffset = 18;
const unsigned char RandomAccessFlag = 0x01;
// Record 1 opens with the zlib stream header; the rest is raw deflate.
const std::uint32_t ZlibHeaderSize = 2;

} // namespace

ZTXTStream::ZTXTStream(const KXFile &file) : PdbStream(file) {}

ZTXTStream::ZTXTStream(KXSharedPtr<KXInputStream> base) : PdbStream(base) {}

ZTXTStream::~ZTXTStream() {
    close();
}

bool ZTXTStream::open() {
    if (!PdbStream::open()) {
        return false;
    }
    const std::uint32_t zeroStart = header.recordOffsets[0];
    const std::uint32_t zeroEnd = recordOffset(1);
    // A zero record cut short would take its fields from the text.
    if (zeroEnd < zeroStart || zeroEnd - zeroStart < ZeroRecordMinimum) {
        return false;
    }
    KXInputStream &stream = *baseStream;
    stream.seek(2, false);
    std::uint16_t textRecords = 0;
    readUInt16BE(stream, textRecords);
    const std::uint16_t recordsAfterZero =
        static_cast<std::uint16_t>(header.recordOffsets.size() - 1);
    maxRecordIndex = std::min(textRecords, recordsAfterZero);
    stream.seek(4, false);
    readUInt16BE(stream, recordSize);
    if (recordSize == 0) {
        return false;
    }
    randomAccess = true;
    if (zeroEnd - zeroStart > FlagsOffset) {
        stream.seek(static_cast<int>(zeroStart + FlagsOffset), true);
        unsigned char flags = 0;
        if (stream.read(reinterpret_cast<char *>(&flags), 1) == 1) {
            randomAccess = (flags & RandomAccessFlag) != 0;
        }
    }
    buffer = new char[recordSize];
    recordIndex = 0;
    return true;
}

void ZTXTStream::close() {
    continuousInflater.reset();
    PdbStream::close();
}

bool ZTXTStream::fillBuffer() {
    if (buffer == nullptr) {
        return false;
    }
    while (bufferOffset == bufferLength) {
        if (!(randomAccess ? fillFromRecord() : fillFromContinuousStream())) {
            return false;
        }
    }
    return true;
}

bool ZTXTStream::fillFromRecord() {
    const std::uint32_t next = recordIndex + 1;
    if (next > maxRecordIndex) {
        return false;
    }
    recordIndex = next;
    std::uint32_t compressedSize = 0;
    if (!seekIntoRecord(next, next == 1 ? ZlibHeaderSize : 0, compressedSize)) {
        return false;
    }
    KXInflater inflater(compressedSize);
    bufferLength = static_cast<std::uint16_t>(inflater.decompress(*baseStream, buffer, recordSize));
    bufferOffset = 0;
    return true;
}

bool ZTXTStream::fillFromContinuousStream() {
    if (!continuousInflater) {
        if (recordIndex != 0 || maxRecordIndex == 0) {
            return false;
        }
        // The text records lie back to back; the deflate data runs from
        // after the zlib header of record 1 to the end of the last one.
        for (std::uint32_t i = 1; i <= maxRecordIndex; ++i) {
            if (recordOffset(i + 1) < recordOffset(i)) {
                return false;
            }
        }
        const std::uint64_t start = static_cast<std::uint64_t>(recordOffset(1)) + ZlibHeaderSize;
        const std::uint32_t end = recordOffset(maxRecordIndex + 1);
        if (end < start) {
            return false;
        }
        recordIndex = maxRecordIndex;
        baseStream->seek(static_cast<int>(start), true);
        continuousInflater.reset(new KXInflater(static_cast<std::uint32_t>(end - start)));
    }
    const std::size_t produced = continuousInflater->decompress(*baseStream, buffer, recordSize);
    if (produced == 0) {
        return false;
    }
    bufferLength = static_cast<std::uint16_t>(produced);
    bufferOffset = 0;
    return true;
}
