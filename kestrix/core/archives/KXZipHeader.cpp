#include "KXZipHeader.h"

#include <cstring>
#include <string>

#include "KXInflater.h"
#include "KXInputStream.h"
#include "KXLogger.h"

namespace {

std::uint32_t littleEndian32(const unsigned char *bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

std::uint16_t littleEndian16(const unsigned char *bytes) {
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

} // namespace

std::uint32_t KXZipHeader::readLong(KXInputStream &stream) {
    unsigned char bytes[4] = {0, 0, 0, 0};
    stream.read(reinterpret_cast<char *>(bytes), 4);
    return littleEndian32(bytes);
}

std::uint16_t KXZipHeader::readShort(KXInputStream &stream) {
    unsigned char bytes[2] = {0, 0};
    stream.read(reinterpret_cast<char *>(bytes), 2);
    return littleEndian16(bytes);
}

bool KXZipHeader::readFrom(KXInputStream &stream) {
    const std::size_t start = stream.offset();
    signature = readLong(stream);
    if (signature == SIGNATURE_LOCAL_FILE) {
        // The rest of the header in one read: the walk reads one header per
        // entry of the archive.
        unsigned char bytes[26];
        std::memset(bytes, 0, sizeof(bytes));
        stream.read(reinterpret_cast<char *>(bytes), sizeof(bytes));
        version = littleEndian16(bytes);
        flags = littleEndian16(bytes + 2);
        compressionMethod = littleEndian16(bytes + 4);
        modificationTime = littleEndian16(bytes + 6);
        modificationDate = littleEndian16(bytes + 8);
        crc32 = littleEndian32(bytes + 10);
        compressedSize = littleEndian32(bytes + 14);
        uncompressedSize = littleEndian32(bytes + 18);
        nameLength = littleEndian16(bytes + 22);
        extraLength = littleEndian16(bytes + 24);
        if (compressionMethod == METHOD_STORED && compressedSize != uncompressedSize) {
            KXLogger::Instance().println("zip", "Different compressed & uncompressed size for "
                                                "stored entry; the uncompressed one will be used.");
            compressedSize = uncompressedSize;
        }
        return stream.offset() == start + 30 && nameLength != 0;
    }
    if (signature == SIGNATURE_DATA_DESCRIPTOR) {
        unsigned char bytes[12];
        std::memset(bytes, 0, sizeof(bytes));
        stream.read(reinterpret_cast<char *>(bytes), sizeof(bytes));
        crc32 = littleEndian32(bytes);
        compressedSize = littleEndian32(bytes + 4);
        uncompressedSize = littleEndian32(bytes + 8);
        nameLength = 0;
        extraLength = 0;
        return stream.offset() == start + 16;
    }
    return false;
}

bool KXZipHeader::skipEntry(KXInputStream &stream) {
    if (!isLocalFileHeader()) {
        return true;
    }
    const unsigned long long dataStart =
        static_cast<unsigned long long>(stream.offset()) + extraLength;
    // Writers that know the size of stored data put it in the header even
    // when they add a descriptor.
    if (!hasDataDescriptor() || (compressionMethod == METHOD_STORED && compressedSize != 0)) {
        // Positions are signed 32-bit values: larger sizes are damage (or
        // ZIP64, which this engine does not read).
        const unsigned long long dataEnd = dataStart + compressedSize;
        if (dataEnd > 0x7FFFFFFF) {
            return false;
        }
        stream.seek(static_cast<int>(dataEnd), true);
        return true;
    }
    if (dataStart > 0x7FFFFFFF) {
        return false;
    }
    stream.seek(static_cast<int>(dataStart), true);
    if (compressionMethod == METHOD_STORED) {
        return findStoredDataEnd(stream);
    }
    if (compressionMethod != METHOD_DEFLATED) {
        // No way to find where such data ends.
        return false;
    }
    KXInflater inflater(KXInflater::NO_LIMIT);
    const std::size_t step = 2048;
    while (inflater.decompress(stream, nullptr, step) == step) {
    }
    if (!inflater.isFinished()) {
        return false;
    }
    uncompressedSize = inflater.producedSize();
    compressedSize = static_cast<std::uint32_t>(stream.offset() - dataStart);
    crc32 = inflater.crc32();
    return true;
}

bool KXZipHeader::findStoredDataEnd(KXInputStream &stream) {
    const std::size_t dataStart = stream.offset();
    const std::size_t chunkSize = 8192;
    // A descriptor is 16 bytes; keep the last 15 bytes of each chunk for
    // the next, so that one split across two chunks is still seen.
    const std::size_t keep = 15;
    std::string window;
    std::size_t windowStart = dataStart;
    char chunk[chunkSize];
    while (true) {
        const std::size_t n = stream.read(chunk, chunkSize);
        if (n == 0) {
            return false;
        }
        window.append(chunk, n);
        for (std::size_t i = 0; i + 16 <= window.size(); ++i) {
            const unsigned char *bytes = reinterpret_cast<const unsigned char *>(window.data() + i);
            if (littleEndian32(bytes) != SIGNATURE_DATA_DESCRIPTOR) {
                continue;
            }
            const std::size_t distance = windowStart + i - dataStart;
            if (littleEndian32(bytes + 8) == distance && littleEndian32(bytes + 12) == distance) {
                crc32 = littleEndian32(bytes + 4);
                compressedSize = uncompressedSize = static_cast<std::uint32_t>(distance);
                stream.seek(static_cast<int>(dataStart + distance), true);
                return true;
            }
        }
        if (window.size() > keep) {
            windowStart += window.size() - keep;
            window.erase(0, window.size() - keep);
        }
    }
}
