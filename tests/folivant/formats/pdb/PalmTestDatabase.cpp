/*
 * Builds Palm database images byte by byte in a std::string. database() lays out the fixed header,
 * the record list and the record bodies; palmDocBook() feeds it a zero record followed by chunks
 * of text, each packed by compressPalmDoc() when compression is asked for. The put functions
 * append while the set functions overwrite in place, which lets a test damage a finished image at
 * a known offset. memoryStream() then turns such bytes into an input stream.
 */
#include "PalmTestDatabase.h"

#include "KXMemoryInputStream.h"

#include <algorithm>
#include <cstring>

namespace palmtest {

void putUInt16BE(std::string &out, std::uint32_t value) {
    out.push_back(static_cast<char>(value >> 8 & 0xFF));
    out.push_back(static_cast<char>(value & 0xFF));
}

void putUInt32BE(std::string &out, std::uint32_t value) {
    putUInt16BE(out, value >> 16);
    putUInt16BE(out, value & 0xFFFF);
}

void putUInt32LE(std::string &out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
    }
}

// Both at and at + 1 must lie inside out, since operator[] neither checks the index nor grows the
// string.
void setUInt16BE(std::string &out, std::size_t at, std::uint32_t value) {
    out[at] = static_cast<char>(value >> 8 & 0xFF);
    out[at + 1] = static_cast<char>(value & 0xFF);
}

void setUInt32BE(std::string &out, std::size_t at, std::uint32_t value) {
    setUInt16BE(out, at, value >> 16);
    setUInt16BE(out, at + 2, value & 0xFFFF);
}

std::string database(const std::string &typeAndCreator, const std::vector<std::string> &records) {
    std::string out("Test book");
    // The name field is 32 bytes padded with zeros. The fill below puts the type and creator at
    // offset 60, the record count at 76 and the record list at 78; tests patch these offsets
    // directly.
    out.resize(32, '\0');
    putUInt16BE(out, 0);
    out.append(26, '\0');
    out += typeAndCreator.substr(0, 8);
    out.resize(68, '\0');
    out.append(8, '\0');
    putUInt16BE(out, static_cast<std::uint32_t>(records.size()));
    // The first record follows the list of 8-byte entries directly: with 5 records it starts at 78
    // + 40 = 118. An empty record does not advance the offset, so it shares its offset with the
    // next one.
    std::uint32_t offset = static_cast<std::uint32_t>(78 + 8 * records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        putUInt32BE(out, offset);
        putUInt32BE(out, static_cast<std::uint32_t>(i));
        offset += static_cast<std::uint32_t>(records[i].size());
    }
    for (const std::string &record : records) {
        out += record;
    }
    return out;
}

std::string palmDocZeroRecord(std::uint16_t compression, std::uint32_t textLength,
                              std::uint16_t recordCount, std::uint16_t recordSize,
                              std::uint16_t encryption) {
    std::string out;
    putUInt16BE(out, compression);
    putUInt16BE(out, 0);
    putUInt32BE(out, textLength);
    putUInt16BE(out, recordCount);
    putUInt16BE(out, recordSize);
    putUInt16BE(out, encryption);
    putUInt16BE(out, 0);
    return out;
}

std::string compressPalmDoc(const std::string &text) {
    std::string out;
    std::size_t i = 0;
    std::string literals;
    auto flushLiterals = [&]() {
        // A run is a count byte from 1 to 8 and then that many raw bytes; 10 pending bytes become
        // runs of 8 and 2. Each branch that writes something else must flush first, or the output
        // would lose the order of the text.
        for (std::size_t at = 0; at < literals.size(); at += 8) {
            const std::size_t n = std::min<std::size_t>(8, literals.size() - at);
            out.push_back(static_cast<char>(n));
            out += literals.substr(at, n);
        }
        literals.clear();
    };
    while (i < text.size()) {
        std::size_t bestLength = 0;
        std::size_t bestDistance = 0;
        // Distance has 11 bits, hence 2047. The match may run past i into the bytes it is
        // producing, and on equal lengths the nearest match stays.
        for (std::size_t distance = 1; distance <= std::min<std::size_t>(i, 2047); ++distance) {
            std::size_t length = 0;
            while (length < 10 && i + length < text.size() &&
                   text[i + length] == text[i + length - distance]) {
                ++length;
            }
            if (length > bestLength) {
                bestLength = length;
                bestDistance = distance;
            }
        }
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (bestLength >= 3) {
            flushLiterals();
            // For "abcabcabc" the match at i = 3 has distance 3 and length 6, giving 0x8000 | 3 <<
            // 3 | 3 = 0x801B.
            const std::uint32_t w = 0x8000 | static_cast<std::uint32_t>(bestDistance) << 3 |
                                    static_cast<std::uint32_t>(bestLength - 3);
            putUInt16BE(out, w);
            i += bestLength;
        } else if (c == ' ' && i + 1 < text.size() &&
                   static_cast<unsigned char>(text[i + 1]) >= 0x40 &&
                   static_cast<unsigned char>(text[i + 1]) < 0x80) {
            flushLiterals();
            out.push_back(static_cast<char>(text[i + 1] ^ 0x80));
            i += 2;
        } else if (c == 0 || (c >= 0x09 && c < 0x80)) {
            flushLiterals();
            out.push_back(static_cast<char>(c));
            ++i;
        } else {
            // Bytes 1 to 8 would read as run counts and bytes from 0x80 as references or space
            // pairs, so they can stand only inside a run.
            literals.push_back(static_cast<char>(c));
            ++i;
        }
    }
    flushLiterals();
    return out;
}

std::string palmDocBook(const std::string &text, bool compress, std::uint16_t recordSize) {
    std::vector<std::string> records;
    // Rounds up: 4097 bytes in records of 4096 make 2. recordSize must not be 0, and an empty text
    // leaves just the zero record.
    const std::size_t count = (text.size() + recordSize - 1) / recordSize;
    records.push_back(palmDocZeroRecord(compress ? 2 : 1, static_cast<std::uint32_t>(text.size()),
                                        static_cast<std::uint16_t>(count), recordSize));
    for (std::size_t at = 0; at < text.size(); at += recordSize) {
        // Each chunk is compressed on its own, so no back reference reaches into an earlier
        // record.
        const std::string chunk = text.substr(at, recordSize);
        records.push_back(compress ? compressPalmDoc(chunk) : chunk);
    }
    return database("TEXtREAd", records);
}

KXSharedPtr<KXInputStream> memoryStream(const std::string &bytes) {
    return KXSharedPtr<KXInputStream>(new KXMemoryInputStream(bytes));
}

} // namespace palmtest
