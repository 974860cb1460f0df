/*
 * Expands records compressed with a Huffman code whose symbols are dictionary phrases. The
 * constructor loads the code tables and the dictionary once; decompress then reads a record, cuts
 * off its trailing entries and lets unpack write to the target. A phrase may itself be compressed,
 * so unpack calls itself on a phrase's bytes. The output pointers, step count and end flag are
 * shared by the nested calls and reset for a record, while myError stays set and makes later calls
 * return 0.
 */
#include "HuffDecompressor.h"

#include <cstring>

#include "BitReader.h"
#include "KXInputStream.h"
#include "PdbIntegerReaders.h"

namespace {

std::uint32_t bigEndian16(const unsigned char *p) {
    return static_cast<std::uint32_t>(p[0]) << 8 | p[1];
}

} // namespace

HuffDecompressor::HuffDecompressor(KXInputStream &stream, const std::uint32_t *first,
                                   const std::uint32_t *last, std::uint32_t dictionaryEnd,
                                   std::uint32_t flags)
    : extraFlags(flags) {
    if (!loadTables(stream, first, last, dictionaryEnd)) {
        myError = 1;
        dictionaryRecords.clear();
    }
}

bool HuffDecompressor::loadTables(KXInputStream &stream, const std::uint32_t *first,
                                  const std::uint32_t *last, std::uint32_t dictionaryEnd) {
    if (first == nullptr || last == nullptr || last - first < 2) {
        return false;
    }
    const std::uint32_t huff = first[0];
    const std::uint32_t cdic = first[1];
    const std::size_t fileSize = stream.openedSize();
    if (cdic < huff || dictionaryEnd < cdic || (fileSize != 0 && dictionaryEnd > fileSize)) {
        return false;
    }
    const std::uint32_t huffSize = cdic - huff;
    if (huffSize < 24) {
        return false;
    }
    stream.seek(static_cast<int>(huff), true);
    stream.seek(16, false);
    std::uint32_t cacheOffset = 0;
    std::uint32_t rangeOffset = 0;
    readUInt32BE(stream, cacheOffset);
    readUInt32BE(stream, rangeOffset);
    // Testing the offset before subtracting keeps the unsigned difference from wrapping. The cache
    // needs 256 words of 4 bytes, one for each value of a code's top byte, and the ranges need 64,
    // a pair for each length from 1 to 32.
    if (cacheOffset > huffSize || huffSize - cacheOffset < 1024 || rangeOffset > huffSize ||
        huffSize - rangeOffset < 256) {
        return false;
    }
    stream.seek(static_cast<int>(huff + cacheOffset), true);
    for (std::uint32_t &word : cacheTable) {
        readUInt32LE(stream, word);
    }
    stream.seek(static_cast<int>(huff + rangeOffset), true);
    for (std::uint32_t &word : codeRanges) {
        readUInt32LE(stream, word);
    }

    const std::size_t n = dictionaryEnd - cdic;
    dictionaryData.assign(n, 0);
    stream.seek(static_cast<int>(cdic), true);
    if (n == 0 || stream.read(reinterpret_cast<char *>(dictionaryData.data()), n) != n) {
        return false;
    }
    // A record ends where the next begins, and the last at dictionaryEnd. Offsets are kept
    // relative to cdic because dictionaryData starts there.
    for (const std::uint32_t *entry = first + 1; entry != last; ++entry) {
        const std::uint32_t end = entry + 1 != last ? entry[1] : dictionaryEnd;
        if (*entry < cdic || end < *entry || end > dictionaryEnd) {
            return false;
        }
        dictionaryRecords.push_back({*entry - cdic, end - *entry});
    }
    if (dictionaryRecords[0].size < 16) {
        return false;
    }
    const unsigned char *head = dictionaryData.data() + 12;
    entryBits = bigEndian16(head) << 16 | bigEndian16(head + 2);
    return true;
}

std::size_t HuffDecompressor::decompress(KXInputStream &stream, char *target,
                                         std::size_t compressedSize,
                                         std::size_t maxUncompressedSize) {
    if (compressedSize == 0 || myError != 0) {
        return 0;
    }
    if (target == nullptr) {
        outputStart = outputLimit = outputCursor = nullptr;
        return 0;
    }
    outputStart = outputCursor = target;
    outputLimit = target + maxUncompressedSize;
    std::vector<unsigned char> input(compressedSize);
    if (stream.read(reinterpret_cast<char *>(input.data()), compressedSize) == compressedSize) {
        const std::size_t trailing = sizeOfTrailingEntries(input.data(), compressedSize);
        if (trailing >= compressedSize) {
            myError = 1;
        } else {
            BitReader reader(input.data(), compressedSize - trailing);
            myRecordEnded = false;
            myRecordSteps = 0;
            unpack(reader, 0);
        }
    }
    const std::size_t written = static_cast<std::size_t>(outputCursor - outputStart);
    outputStart = outputLimit = outputCursor = nullptr;
    return written;
}

void HuffDecompressor::unpack(BitReader &reader, int depth) {
    if (depth > 32) {
        myError = 1;
        myRecordEnded = true;
        return;
    }
    const std::uint32_t shift = entryBits & 0xFF;
    while (reader.remainingBits() != 0 && !myRecordEnded && myError == 0) {
        // The allowance grows with the text written, so phrases that keep expanding into other
        // phrases without producing output are cut off.
        if (++myRecordSteps > StepsBeforeText + StepsPerByte * writtenBytes()) {
            myRecordEnded = true;
            return;
        }
        const std::uint32_t code = reader.peekBits(32);
        // The top byte finds a cache word: the low five bits are a code length, bit 0x80 says that
        // length is final, and the upper 24 bits then hold maxCode.
        const std::uint32_t v = cacheTable[code >> 24];
        std::uint32_t len = v & 0x1F;
        // A zero length would never move the reader: the table is damaged.
        if (len == 0) {
            myRecordEnded = true;
            return;
        }
        std::uint32_t value = code >> (32 - len);
        std::uint32_t maxCode;
        if ((v & 0x80) != 0) {
            maxCode = v >> 8;
        } else {
            // Otherwise the length is a starting point, raised until the code is no smaller than
            // the first word of that length's pair. Stopping at 32 keeps the index inside the
            // table and the shift valid.
            while (codeRanges[2 * (len - 1)] > value) {
                if (++len > 32) {
                    myRecordEnded = true;
                    return;
                }
                value = code >> (32 - len);
            }
            maxCode = codeRanges[2 * (len - 1) + 1];
        }
        // peekBits pads with zeros, so a code may be matched partly beyond the data; it is dropped
        // here before anything is written.
        if (!reader.skipBits(len)) {
            return;
        }
        // With shift 10, index 2500 gives record 2 and phrase 2500 - 2048 = 452, whose offset sits
        // at byte 16 + 904 = 920 of that record. Shifting a 32-bit value by 32 or more is
        // undefined, hence the separate case.
        const std::uint32_t index = maxCode - value;
        const std::size_t recordNumber = shift >= 32 ? 0 : index >> shift;
        const std::uint32_t phraseNumber =
            shift >= 32 ? index : index - ((index >> shift) << shift);
        if (recordNumber >= dictionaryRecords.size()) {
            myRecordEnded = true;
            return;
        }
        const DictionaryRecord &record = dictionaryRecords[recordNumber];
        const unsigned char *base = dictionaryData.data() + record.start;
        const std::size_t entry = 16 + 2 * static_cast<std::size_t>(phraseNumber);
        if (entry + 2 > record.size) {
            myRecordEnded = true;
            return;
        }
        const std::size_t phrase = 16 + static_cast<std::size_t>(bigEndian16(base + entry));
        if (phrase + 2 > record.size) {
            myRecordEnded = true;
            return;
        }
        const std::uint32_t word = bigEndian16(base + phrase);
        const std::size_t length = word & 0x7FFF;
        if (length > record.size - phrase - 2) {
            myRecordEnded = true;
            return;
        }
        const unsigned char *bytes = base + phrase + 2;
        if ((word & 0x8000) != 0) {
            if (length > static_cast<std::size_t>(outputLimit - outputCursor)) {
                return;
            }
            std::memcpy(outputCursor, bytes, length);
            outputCursor += length;
        } else {
            BitReader nested(bytes, length);
            unpack(nested, depth + 1);
        }
    }
}

std::size_t HuffDecompressor::sizeOfTrailingEntries(const unsigned char *data,
                                                    std::size_t size) const {
    std::size_t total = 0;
    // Bits from bit 1 upwards stand for one entry each, peeled from the end: flags 6 removes two.
    // The total < size test keeps at least one byte for trailingEntrySize to read.
    for (std::uint32_t f = extraFlags >> 1; f != 0; f >>= 1) {
        if ((f & 1) != 0 && total < size) {
            total += trailingEntrySize(data, size - total);
        }
    }
    return total;
}

// Reads a size backwards, lowest seven bits first, until a byte with the high bit set, four bytes
// or the start of the data. Data ending in 0x82 0x05 gives 5 + (2 << 7) = 261.
std::size_t HuffDecompressor::trailingEntrySize(const unsigned char *data, std::size_t end) {
    std::size_t value = 0;
    std::uint32_t shift = 0;
    while (true) {
        const unsigned char b = data[end - 1];
        value |= static_cast<std::size_t>(b & 0x7F) << shift;
        shift += 7;
        if ((b & 0x80) != 0 || shift >= 28) {
            break;
        }
        if (--end == 0) {
            break;
        }
    }
    return value;
}
