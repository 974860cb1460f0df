#ifndef KXZIPHEADER_H
#define KXZIPHEADER_H

#include <cstdint>

class KXInputStream;

// One local file header or data descriptor of a zip archive, as read.
class KXZipHeader {
public:
    static constexpr std::uint32_t SIGNATURE_LOCAL_FILE = 0x04034B50;
    static constexpr std::uint32_t SIGNATURE_DATA_DESCRIPTOR = 0x08074B50;
    static constexpr std::uint32_t SIGNATURE_CENTRAL_DIRECTORY = 0x02014B50;
    static constexpr std::uint32_t SIGNATURE_END_OF_CENTRAL_DIRECTORY = 0x06054B50;

    static constexpr int METHOD_STORED = 0;
    static constexpr int METHOD_DEFLATED = 8;
    // The sizes and CRC-32 follow the data, in a data descriptor.
    static constexpr int FLAG_DATA_DESCRIPTOR = 0x0008;

    // Little-endian values; bytes missing at the end of the data read as 0.
    static std::uint32_t readLong(KXInputStream &stream);
    static std::uint16_t readShort(KXInputStream &stream);

    // Reads a local file header (true when all of its 30 bytes arrived and
    // it names an entry) or a data descriptor with its signature (true when
    // all of its 16 bytes arrived). Anything else gives false; signature
    // then tells what was met.
    bool readFrom(KXInputStream &stream);

    // Reads the extra field of the local file header just read (the stream
    // stands after its name), taking the true sizes from its Zip64 record
    // where the header's own say 0xFFFFFFFF. False when the field is cut
    // short, or the Zip64 sizes are larger than this engine reads.
    bool readExtraField(KXInputStream &stream);

    // Moves the stream past the extra field and the data of the local file
    // header just read. When the sizes follow the data, the data is walked
    // to find its end, and the sizes and CRC-32 found are filled in. False
    // when the data's end could not be found (the entry is damaged or cut
    // short).
    bool skipEntry(KXInputStream &stream);

    bool isLocalFileHeader() const { return signature == SIGNATURE_LOCAL_FILE; }
    bool hasDataDescriptor() const { return (flags & FLAG_DATA_DESCRIPTOR) != 0; }

    std::uint32_t signature = 0;
    std::uint16_t version = 0;
    std::uint16_t flags = 0;
    std::uint16_t compressionMethod = 0;
    std::uint16_t modificationTime = 0;
    std::uint16_t modificationDate = 0;
    std::uint32_t crc32 = 0;
    std::uint32_t compressedSize = 0;
    std::uint32_t uncompressedSize = 0;
    std::uint16_t nameLength = 0;
    std::uint16_t extraLength = 0;
    // The entry's sizes came from a Zip64 record: its data descriptor, if
    // any, holds them in 8 bytes each.
    bool isZip64 = false;

private:
    static constexpr std::uint16_t ZIP64_EXTRA_TAG = 0x0001;
    static constexpr std::uint32_t ZIP64_SIZE_MARK = 0xFFFFFFFF;

    // The extra field was read by readExtraField: the data starts where the
    // stream stands.
    bool myExtraIsRead = false;

    // A stored entry whose sizes follow the data: the data ends where a
    // data descriptor stands whose compressed size is the distance covered.
    bool findStoredDataEnd(KXInputStream &stream);
};

#endif // KXZIPHEADER_H
