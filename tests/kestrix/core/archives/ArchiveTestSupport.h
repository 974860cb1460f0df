#ifndef ARCHIVETESTSUPPORT_H
#define ARCHIVETESTSUPPORT_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "../compression/CompressionTestSupport.h"
#include "../filesystem/KXTestFSManager.h"
#include "KXFile.h"
#include "KXInputStream.h"
#include "KXSharedPtr.h"

// Fixtures of tests/data/archives (made by its generate.sh) and small
// archives built byte by byte in the tests.
namespace archivetest {

inline std::string fixture(const std::string &name) {
    return std::string(QUILLO_TEST_DATA) + "/archives/" + name;
}

// The content of an engine path read to its end, and whether the stream
// reported damage. Empty and false when it does not open.
struct ReadResult {
    bool opened = false;
    std::string bytes;
    bool damaged = false;
};

inline ReadResult readPath(const std::string &path, std::size_t chunk = 4096) {
    ReadResult result;
    const KXSharedPtr<KXInputStream> stream = KXFile(path).openInputStream();
    if (stream.isNull() || !stream->open()) {
        return result;
    }
    result.opened = true;
    result.bytes = compressiontest::readAll(*stream, chunk);
    result.damaged = compressiontest::hasErrors(*stream);
    stream->close();
    return result;
}

inline std::string le16(unsigned value) {
    return std::string{static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

inline std::string le32(std::uint32_t value) {
    return le16(value & 0xFFFF) + le16(value >> 16);
}

// One local file header with its name, extra field and data, as given.
struct ZipEntry {
    std::string name;
    std::string data; // as stored in the archive
    unsigned method = 0;
    unsigned flags = 0;
    std::uint32_t crc = 0;
    std::uint32_t compressedSize = 0;
    std::uint32_t uncompressedSize = 0;
    std::string extra;

    std::string bytes() const {
        return le32(0x04034B50) + le16(20) + le16(flags) + le16(method) + le16(0) + le16(0) +
               le32(crc) + le32(compressedSize) + le32(uncompressedSize) + le16(name.size()) +
               le16(extra.size()) + name + extra + data;
    }
};

inline ZipEntry storedEntry(const std::string &name, const std::string &content) {
    ZipEntry entry;
    entry.name = name;
    entry.data = content;
    entry.crc = compressiontest::crcOf(content);
    entry.compressedSize = entry.uncompressedSize = static_cast<std::uint32_t>(content.size());
    return entry;
}

inline ZipEntry deflatedEntry(const std::string &name, const std::string &content) {
    ZipEntry entry;
    entry.name = name;
    entry.data = compressiontest::rawDeflate(content);
    entry.method = 8;
    entry.crc = compressiontest::crcOf(content);
    entry.compressedSize = static_cast<std::uint32_t>(entry.data.size());
    entry.uncompressedSize = static_cast<std::uint32_t>(content.size());
    return entry;
}

inline std::string dataDescriptor(const std::string &content, std::uint32_t compressedSize) {
    return le32(0x08074B50) + le32(compressiontest::crcOf(content)) + le32(compressedSize) +
           le32(static_cast<std::uint32_t>(content.size()));
}

// The start of a central directory, where the walk ends well.
inline std::string centralDirectoryStart() {
    return le32(0x02014B50) + std::string(42, '\0');
}

// Writes the checksum of the header at the start of the bytes.
inline void tarSetChecksum(std::string &bytes) {
    bytes.replace(148, 8, std::string(8, ' '));
    unsigned sum = 0;
    for (std::size_t i = 0; i < 512; ++i) {
        sum += static_cast<unsigned char>(bytes[i]);
    }
    char checksum[8];
    std::snprintf(checksum, sizeof(checksum), "%06o", sum);
    bytes.replace(148, 7, std::string(checksum, 6) + '\0');
}

// One 512-byte tar header with a valid checksum.
inline std::string tarHeader(const std::string &name, const std::string &sizeField, char type) {
    std::string block(512, '\0');
    block.replace(0, std::min<std::size_t>(name.size(), 100), name.substr(0, 100));
    block.replace(100, 7, "0000644");
    block.replace(124, sizeField.size(), sizeField);
    block[156] = type;
    block.replace(257, 6, std::string("ustar ", 6));
    tarSetChecksum(block);
    return block;
}

inline std::string octalSize(std::size_t size) {
    char field[16];
    std::snprintf(field, sizeof(field), "%011o", static_cast<unsigned>(size));
    return std::string(field, 11);
}

// A header and its data, padded to whole blocks.
inline std::string tarEntry(const std::string &name, const std::string &data, char type = '0') {
    std::string entry = tarHeader(name, octalSize(data.size()), type) + data;
    entry.append((512 - data.size() % 512) % 512, '\0');
    return entry;
}

inline std::string tarLongName(const std::string &name) {
    return tarEntry("././@LongLink", name + '\0', 'L');
}

inline std::string tarEnd() {
    return std::string(1024, '\0');
}

} // namespace archivetest

#endif // ARCHIVETESTSUPPORT_H
