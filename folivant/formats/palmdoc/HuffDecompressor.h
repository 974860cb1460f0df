#ifndef HUFFDECOMPRESSOR_H
#define HUFFDECOMPRESSOR_H

#include <cstddef>
#include <cstdint>
#include <vector>

class BitReader;
class KXInputStream;

// Expands the Huffman-and-dictionary records of a Mobipocket book; the
// tables come from the book's HUFF record and the CDIC records after it.
class HuffDecompressor {
public:
    // first..last (last excluded) are the file offsets of the HUFF record and
    // of each CDIC record; dictionaryEnd is where the last CDIC record ends.
    HuffDecompressor(KXInputStream &stream, const std::uint32_t *first, const std::uint32_t *last,
                     std::uint32_t dictionaryEnd, std::uint32_t extraFlags);
    HuffDecompressor(const HuffDecompressor &) = delete;
    HuffDecompressor &operator=(const HuffDecompressor &) = delete;

    std::size_t decompress(KXInputStream &stream, char *target, std::size_t compressedSize,
                           std::size_t maxUncompressedSize);
    bool error() const { return myError != 0; }

private:
    struct DictionaryRecord {
        std::size_t start;
        std::size_t size;
    };

    bool loadTables(KXInputStream &stream, const std::uint32_t *first, const std::uint32_t *last,
                    std::uint32_t dictionaryEnd);
    void unpack(BitReader &reader, int depth);
    std::size_t sizeOfTrailingEntries(const unsigned char *data, std::size_t size) const;
    static std::size_t trailingEntrySize(const unsigned char *data, std::size_t end);
    std::size_t writtenBytes() const {
        return static_cast<std::size_t>(outputCursor - outputStart);
    }

    // A writer's phrase holds two codes or more, down to texts of a byte or
    // more: a record's look-ups are fewer than twice the bytes it gives,
    // after one chain of the deepest nesting before its first byte (four a
    // byte leave room for phrases of one code). Look-ups that give nothing
    // are a damaged dictionary's, and a book of thousands of records must
    // not pay for them in each.
    static constexpr std::size_t StepsBeforeText = 64;
    static constexpr std::size_t StepsPerByte = 4;

    std::uint32_t entryBits = 0;
    std::uint32_t extraFlags = 0;
    std::uint32_t cacheTable[256] = {};
    std::uint32_t codeRanges[64] = {};
    std::vector<unsigned char> dictionaryData;
    std::vector<DictionaryRecord> dictionaryRecords;
    char *outputStart = nullptr;
    char *outputLimit = nullptr;
    char *outputCursor = nullptr;
    std::uint32_t myError = 0;
    // Per record: a damaged code ends the record at every nesting level, and
    // so do look-ups past what the bytes given so far allow.
    bool myRecordEnded = false;
    std::size_t myRecordSteps = 0;
};

#endif // HUFFDECOMPRESSOR_H
