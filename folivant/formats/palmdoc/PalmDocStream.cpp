/*
 * Supplies the text of a book record by record and locates the image records behind it.
 * processZeroRecord, run while the stream opens, settles the compression, the record limits, the
 * trailing-entry flags and, for Huffman books, the decompressor; processRecord relies on all of
 * these for each record. The image look-ups count from maxRecordIndex, so they too need a stream
 * that has been opened.
 */
#include "PalmDocStream.h"

#include <algorithm>
#include <vector>

#include "HuffDecompressor.h"
#include "KXFile.h"
#include "PalmDocDecompressor.h"
#include "PdbIntegerReaders.h"

PalmDocStream::PalmDocStream(const KXFile &file) : PalmDocLikeStream(file) {}

PalmDocStream::PalmDocStream(KXSharedPtr<KXInputStream> base) : PalmDocLikeStream(base) {}

PalmDocStream::~PalmDocStream() {
    close();
}

// Fields are read in order from the start of the record: compression at 0, text length at 4,
// record count at 8, record size at 10, encryption at 12. The relative seeks depend on this order.
bool PalmDocStream::processZeroRecord() {
    KXInputStream &stream = *baseStream;
    const std::uint32_t zeroStart = header.recordOffsets[0];
    const std::uint32_t zeroEnd = recordOffset(1);
    readUInt16BE(stream, compressionVersion);
    if (compressionVersion != 1 && compressionVersion != 2 && compressionVersion != 17480) {
        myErrorCode = UnsupportedCompression;
        return false;
    }
    stream.seek(2, false);
    // Read only to move the position on to the record count.
    std::uint32_t textLength = 0;
    readUInt32BE(stream, textLength);
    readUInt16BE(stream, textRecordCount);
    // Record 0 is not text, so the last text record can be at most recordCount - 1: a header
    // claiming 12 text records in a database of 10 gives maxRecordIndex 9.
    const std::uint32_t recordCount = static_cast<std::uint16_t>(header.recordOffsets.size());
    maxRecordIndex =
        std::min<std::uint32_t>(textRecordCount, static_cast<std::uint16_t>(recordCount - 1));
    readUInt16BE(stream, maxRecordSize);
    // A zero record cut short would be read from the next record's bytes.
    if (maxRecordSize == 0 || zeroEnd < zeroStart || zeroEnd - zeroStart < 14) {
        myErrorCode = Unknown;
        return false;
    }
    if (header.typeAndCreator == "BOOKMOBI") {
        std::uint16_t encryption = 0;
        readUInt16BE(stream, encryption);
        if (encryption != 0) {
            myErrorCode = Encrypted;
            return false;
        }
    } else {
        // Both branches leave the position at offset 14, from which the Huffman seeks further down
        // are counted.
        stream.seek(2, false);
    }
    plainExtraFlags = 0;
    if (compressionVersion != 17480) {
        // Mobipocket writers end each text record with trailing entries
        // (multi-byte overlap, indexing data) that the header's extra
        // flags announce; they lie inside the record, not in the text.
        if (header.typeAndCreator == "BOOKMOBI" && zeroEnd - zeroStart >= 244) {
            char identifier[4] = {};
            std::uint32_t mobiHeaderLength = 0;
            // The identifier lies at offset 16 and the header length at 20. A header of 228 bytes
            // from offset 16 ends at 244, just past the two flag bytes at 242.
            stream.seek(static_cast<int>(zeroStart + 16), true);
            const bool isMobi =
                stream.read(identifier, 4) == 4 && std::string(identifier, 4) == "MOBI";
            readUInt32BE(stream, mobiHeaderLength);
            // The flags lie at offset 242 of the record, inside the header.
            if (isMobi && mobiHeaderLength >= 228 && mobiHeaderLength <= 0xFFFF) {
                stream.seek(static_cast<int>(zeroStart + 242), true);
                readUInt16BE(stream, plainExtraFlags);
            }
            stream.seek(static_cast<int>(zeroStart), true);
        }
        return true;
    }

    std::uint32_t headerLength = 0;
    std::uint32_t firstHuff = 0;
    std::uint32_t huffCount = 0;
    std::uint16_t extraFlags = 0;
    // From offset 14 these seeks lead to the header length at 20, the first table record and the
    // table count at 112 and 116, and the flags at 242.
    stream.seek(6, false);
    readUInt32BE(stream, headerLength);
    stream.seek(88, false);
    readUInt32BE(stream, firstHuff);
    readUInt32BE(stream, huffCount);
    const bool withFlags = headerLength > 243;
    if (withFlags) {
        stream.seek(122, false);
        readUInt16BE(stream, extraFlags);
    }
    // The fields used end at offset 120, or at 244 with the flags; in a shorter record the values
    // came from beyond its end.
    if (zeroEnd - zeroStart < (withFlags ? 244u : 120u)) {
        myErrorCode = Unknown;
        return false;
    }
    // At least one HUFF and one CDIC record are needed. The sum is 64 bits wide because 0xFFFFFFFF
    // + 2 would wrap to 1 in 32 bits and pass the test.
    if (huffCount < 2 || static_cast<std::uint64_t>(firstHuff) + huffCount > recordCount) {
        myErrorCode = UnsupportedCompression;
        return false;
    }
    const std::uint32_t *offsets = header.recordOffsets.data();
    huffDecompressor = KXSharedPtr<HuffDecompressor>(
        new HuffDecompressor(stream, offsets + firstHuff, offsets + firstHuff + huffCount,
                             recordOffset(firstHuff + huffCount), extraFlags));
    // Loading the tables can leave the stream beyond the text, and seekToCurrentRecord refuses to
    // go backwards, so the position returns to the start before record 1 is wanted.
    stream.seek(static_cast<int>(zeroStart), true);
    return true;
}

bool PalmDocStream::processRecord() {
    std::uint16_t size = 0;
    if (!seekToCurrentRecord(size)) {
        return false;
    }
    // Huffman records are left out here because their decompressor received the flags when it was
    // built.
    if (compressionVersion != 17480 && plainExtraFlags != 0) {
        size = static_cast<std::uint16_t>(size - trailingEntriesSize(size));
    }
    switch (compressionVersion) {
    case 1:
        // The buffer holds maxRecordSize bytes, so a longer stored record is cut to fit.
        bufferLength =
            static_cast<std::uint16_t>(baseStream->read(buffer, std::min(size, maxRecordSize)));
        break;
    case 2:
        bufferLength = static_cast<std::uint16_t>(
            PalmDocDecompressor().decompress(*baseStream, buffer, size, maxRecordSize));
        break;
    case 17480:
        bufferLength = huffDecompressor.isNull()
                           ? 0
                           : static_cast<std::uint16_t>(huffDecompressor->decompress(
                                 *baseStream, buffer, size, maxRecordSize));
        break;
    default:
        return false;
    }
    bufferOffset = 0;
    return true;
}

// Reads the whole record to examine its end, then seeks back so that the caller can read it again
// from the start. A short read counts as no trailing entries.
std::uint16_t PalmDocStream::trailingEntriesSize(std::uint16_t size) {
    const int start = baseStream->offset();
    std::vector<unsigned char> record(size);
    const std::size_t got =
        size == 0 ? 0 : baseStream->read(reinterpret_cast<char *>(record.data()), size);
    baseStream->seek(start, true);
    if (got != size) {
        return 0;
    }
    // Each entry of flag bits 1 to 15 ends with its size, coded backwards
    // in 7-bit groups; they are peeled off from the end, bit 1 first.
    std::size_t total = 0;
    // The size covers the entry's own size bytes, and a set top bit marks the last group. A final
    // 0x83 means 3 bytes; an ending of 0x81 0x05 is read from the back as 5 + (1 << 7) = 133.
    for (std::uint32_t f = static_cast<std::uint32_t>(plainExtraFlags) >> 1; f != 0; f >>= 1) {
        // Once the entries fill the record nothing is left to peel, and size - total below would
        // wrap.
        if ((f & 1) == 0 || total >= size) {
            continue;
        }
        std::size_t value = 0;
        std::uint32_t shift = 0;
        // At most four bytes are taken, so a number without an end mark stops at 28 bits.
        for (std::size_t end = size - total; end > 0 && shift < 28; --end) {
            const unsigned char b = record[end - 1];
            value |= static_cast<std::size_t>(b & 0x7F) << shift;
            shift += 7;
            if ((b & 0x80) != 0) {
                break;
            }
        }
        total += value;
    }
    // Bit 0: the bytes of a character that runs into the next record,
    // repeated here; their count plus one is in the low two bits.
    if ((plainExtraFlags & 1) != 0 && total < size) {
        total += (record[size - total - 1] & 3u) + 1;
    }
    // Capped so that the caller's subtraction cannot drop below zero.
    return static_cast<std::uint16_t>(std::min<std::size_t>(total, size));
}

// With 10 records and the last text record at 7, record 8 exists and the answer is true.
bool PalmDocStream::hasRecordsAfterText() const {
    return static_cast<std::size_t>(maxRecordIndex) + 1 < header.recordOffsets.size();
}

std::pair<int, int> PalmDocStream::imageLocation(const PdbHeader &pdbHeader, int index) const {
    const std::size_t count = pdbHeader.recordOffsets.size();
    if (index < 0 || count == 0) {
        return {-1, -1};
    }
    // Index 0 is the record right after the last text record.
    const std::size_t i =
        static_cast<std::size_t>(maxRecordIndex) + 1 + static_cast<std::size_t>(index);
    if (i > count - 1) {
        return {-1, -1};
    }
    const std::uint32_t start = pdbHeader.recordOffsets[i];
    const std::uint32_t end = i + 1 < count ? pdbHeader.recordOffsets[i + 1] : recordOffset(count);
    // Offsets that go backwards describe no record.
    if (end < start) {
        return {-1, -1};
    }
    return {static_cast<int>(start), static_cast<int>(end - start)};
}

// Opens the file separately, so this stream's position is not disturbed, and returns the index of
// the first BMP, GIF or JPEG signature, or -1. An empty record or the end of the list stops the
// search.
int PalmDocStream::firstImageRecordIndex(const std::string &fileName) const {
    KXSharedPtr<KXInputStream> stream = KXFile(fileName).openInputStream();
    if (stream.isNull() || !stream->open()) {
        return -1;
    }
    int index = 0;
    std::pair<int, int> location = imageLocation(header, 0);
    if (location.first > 0) {
        stream->seek(location.first, true);
    }
    int found = -1;
    // Each pass starts at the beginning of a record and moves on by exactly its size, either in
    // one seek or as 4 bytes read plus the rest, so relative seeks stay in step with location.
    while (location.first > 0 && location.second > 0) {
        if (location.second <= 4) {
            stream->seek(location.second, false);
        } else {
            unsigned char start[4] = {0, 0, 0, 0};
            stream->read(reinterpret_cast<char *>(start), 4);
            if ((start[0] == 'B' && start[1] == 'M') ||
                (start[0] == 'G' && start[1] == 'I' && start[2] == 'F' && start[3] == '8') ||
                (start[0] == 0xFF && start[1] == 0xD8)) {
                found = index;
                break;
            }
            stream->seek(location.second - 4, false);
        }
        ++index;
        location = imageLocation(header, index);
    }
    stream->close();
    return found;
}
