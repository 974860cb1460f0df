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
        isZip64 = false;
        myExtraIsRead = false;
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
        // A Zip64 entry's sizes are in its extra field; the check waits for
        // readExtraField.
        if (compressionMethod == METHOD_STORED && compressedSize != uncompressedSize &&
            compressedSize != ZIP64_SIZE_MARK && uncompressedSize != ZIP64_SIZE_MARK) {
            KXLogger::Instance().println("zip", "Different compressed & uncompressed size for "
                                                "stored entry; the uncompressed one will be used.");
            compressedSize = uncompressedSize;
        }
        return stream.offset() == start + 30 && nameLength != 0;
    }
    if (signature == SIGNATURE_DATA_DESCRIPTOR) {
        // After a Zip64 entry the sizes take 8 bytes each; the walk already
        // knows them from the data, so their high halves are only skipped.
        const std::size_t length = isZip64 ? 20 : 12;
        unsigned char bytes[20];
        std::memset(bytes, 0, sizeof(bytes));
        stream.read(reinterpret_cast<char *>(bytes), length);
        crc32 = littleEndian32(bytes);
        compressedSize = littleEndian32(bytes + 4);
        uncompressedSize = littleEndian32(bytes + (isZip64 ? 12 : 8));
        nameLength = 0;
        extraLength = 0;
        isZip64 = false;
        return stream.offset() == start + 4 + length;
    }
    return false;
}

bool KXZipHeader::readExtraField(KXInputStream &stream) {
    std::string extra(extraLength, '\0');
    if (extraLength != 0 && stream.read(&extra[0], extra.size()) != extra.size()) {
        return false;
    }
    myExtraIsRead = true;
    const bool wantsUncompressed = uncompressedSize == ZIP64_SIZE_MARK;
    const bool wantsCompressed = compressedSize == ZIP64_SIZE_MARK;
    const unsigned char *bytes = reinterpret_cast<const unsigned char *>(extra.data());
    for (std::size_t at = 0; at + 4 <= extra.size();) {
        const std::uint16_t tag = littleEndian16(bytes + at);
        const std::size_t size = littleEndian16(bytes + at + 2);
        const std::size_t body = at + 4;
        if (body + size > extra.size()) {
            break;
        }
        if (tag == ZIP64_EXTRA_TAG) {
            // The record holds the sizes the header marked, in this order,
            // 8 bytes each; sizes from 4 GB up are beyond this engine's
            // positions.
            std::size_t field = body;
            for (std::uint32_t *value : {wantsUncompressed ? &uncompressedSize : nullptr,
                                         wantsCompressed ? &compressedSize : nullptr}) {
                if (value == nullptr) {
                    continue;
                }
                if (field + 8 > body + size || littleEndian32(bytes + field + 4) != 0 ||
                    littleEndian32(bytes + field) == ZIP64_SIZE_MARK) {
                    return false;
                }
                *value = littleEndian32(bytes + field);
                field += 8;
            }
            isZip64 = true;
            break;
        }
        at = body + size;
    }
    if (isZip64 && compressionMethod == METHOD_STORED && compressedSize != uncompressedSize) {
        KXLogger::Instance().println("zip", "Different compressed & uncompressed size for "
                                            "stored entry; the uncompressed one will be used.");
        compressedSize = uncompressedSize;
    }
    return true;
}

bool KXZipHeader::skipEntry(KXInputStream &stream) {
    if (!isLocalFileHeader()) {
        return true;
    }
    const unsigned long long dataStart =
        static_cast<unsigned long long>(stream.offset()) + (myExtraIsRead ? 0 : extraLength);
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
    // A descriptor is 16 bytes (24 after a Zip64 entry); keep all but one
    // byte of one at the end of each chunk for the next, so that one split
    // across two chunks is still seen.
    const std::size_t descriptorSize = isZip64 ? 24 : 16;
    const std::size_t keep = descriptorSize - 1;
    std::string window;
    std::size_t windowStart = dataStart;
    char chunk[chunkSize];
    while (true) {
        const std::size_t n = stream.read(chunk, chunkSize);
        if (n == 0) {
            return false;
        }
        window.append(chunk, n);
        for (std::size_t i = 0; i + descriptorSize <= window.size(); ++i) {
            const unsigned char *bytes = reinterpret_cast<const unsigned char *>(window.data() + i);
            if (littleEndian32(bytes) != SIGNATURE_DATA_DESCRIPTOR) {
                continue;
            }
            const std::size_t distance = windowStart + i - dataStart;
            const bool found = isZip64 ? littleEndian32(bytes + 8) == distance &&
                                             littleEndian32(bytes + 12) == 0 &&
                                             littleEndian32(bytes + 16) == distance &&
                                             littleEndian32(bytes + 20) == 0
                                       : littleEndian32(bytes + 8) == distance &&
                                             littleEndian32(bytes + 12) == distance;
            if (found) {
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
