/*
 * Loads one pattern's statistics from a binary file that starts with a signature and an index of
 * named entries. The path and entry name come from the archive name; findEntry then walks the
 * index for the entry's offset and length. The block found there is a header followed by 5-byte
 * items. Its bounds and item count are checked before anything is reserved, and a failure at any
 * step gives null, not partial statistics.
 */
#include "KXCompactPatterns.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "KXFile.h"
#include "KXInputStream.h"

namespace {

const char Magic[] = "KXKEYS1\n";
// Leaves out the terminating zero of the literal, which is not part of the file's signature.
const std::size_t MagicSize = sizeof(Magic) - 1;
// Sequence size, capacity, volume, squares volume and item count.
const std::size_t EntryHeaderSize = 4 + 4 + 4 + 8 + 4;
// A sequence and its frequency.
const std::size_t ItemSize = 3 + 2;
// Far above the twenty-five entries shipped.
const std::uint32_t MostEntries = 4096;

// Reads four bytes, lowest first, so the result does not depend on the host's byte order or on
// alignment: 10 27 00 00 (hex) gives 10000.
std::uint32_t load32(const unsigned char *at) {
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

// Repeats the read because a stream may return fewer bytes than asked. A return of 0 before the
// buffer is full is a failure, and a count above the request is refused so that done never passes
// size.
bool readFully(KXInputStream &stream, unsigned char *buffer, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const std::size_t got = stream.read(reinterpret_cast<char *>(buffer) + done, size - done);
        if (got == 0 || got > size - done) {
            return false;
        }
        done += got;
    }
    return true;
}

// Where the entry's statistics lie in the file, from its index.
bool findEntry(KXInputStream &stream, const std::string &entry, std::uint32_t &offset,
               std::uint32_t &length) {
    unsigned char head[MagicSize + 4];
    if (!readFully(stream, head, sizeof(head)) || std::memcmp(head, Magic, MagicSize) != 0) {
        return false;
    }
    const std::uint32_t entries = load32(head + MagicSize);
    if (entries > MostEntries) {
        return false;
    }
    // An index record is a length byte, the name, then a 4-byte offset and a 4-byte length. One
    // byte limits the name to 255, so 263 bytes hold the longest rest of a record.
    unsigned char name[255 + 8];
    for (std::uint32_t i = 0; i < entries; ++i) {
        unsigned char size = 0;
        // The whole record is read even when the name will not match, since that is what brings
        // the stream to the next record.
        if (!readFully(stream, &size, 1) || !readFully(stream, name, size + 8u)) {
            return false;
        }
        if (size == entry.size() && std::memcmp(name, entry.data(), size) == 0) {
            offset = load32(name + size);
            length = load32(name + size + 4);
            return true;
        }
    }
    return false;
}

} // namespace

KXSharedPtr<KXArrayBasedStatistics> KXCompactPatterns::read(const std::string &fileName) {
    const std::size_t colon = fileName.rfind(':');
    const std::string suffix = ".zip";
    // For "a/X.zip:en" the last colon is at 7 and the suffix starts at 3, which gives the path
    // "a/X.keys" and the entry "en". A name without ".zip" right before the last colon is not
    // handled here.
    if (colon == std::string::npos || colon < suffix.size() ||
        fileName.compare(colon - suffix.size(), suffix.size(), suffix) != 0) {
        return KXSharedPtr<KXArrayBasedStatistics>();
    }
    const std::string keysPath = fileName.substr(0, colon - suffix.size()) + ".keys";
    const std::string entry = fileName.substr(colon + 1);
    KXSharedPtr<KXInputStream> stream = KXFile(keysPath).openInputStream();
    if (stream.isNull() || !stream->open()) {
        return KXSharedPtr<KXArrayBasedStatistics>();
    }
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
    unsigned char header[EntryHeaderSize];
    // The offset is compared with the file size first, so the subtraction that bounds the length
    // cannot wrap.
    const bool found = findEntry(*stream, entry, offset, length) && length >= EntryHeaderSize &&
                       offset <= stream->openedSize() && length <= stream->openedSize() - offset;
    if (found) {
        stream->seek(static_cast<int>(offset), true);
    }
    // seek takes an int and reports no failure, so the position is compared with the offset to
    // prove that it arrived. The item count must match the block exactly: a length of 1524 leaves
    // 1500 bytes after the 24-byte header, so the count must be 300. It may not exceed the
    // capacity either, or insert would silently drop items.
    if (!found || stream->offset() != offset || !readFully(*stream, header, EntryHeaderSize) ||
        (length - EntryHeaderSize) % ItemSize != 0 ||
        (length - EntryHeaderSize) / ItemSize != load32(header + 20) ||
        load32(header + 20) > load32(header + 4)) {
        stream->close();
        return KXSharedPtr<KXArrayBasedStatistics>();
    }
    const std::uint32_t count = load32(header + 20);
    const std::uint64_t squaresVolume = static_cast<std::uint64_t>(load32(header + 12)) |
                                        static_cast<std::uint64_t>(load32(header + 16)) << 32;
    KXSharedPtr<KXArrayBasedStatistics> made(new KXArrayBasedStatistics(
        load32(header), load32(header + 4), load32(header + 8), squaresVolume));
    // The count has been checked against the block's length, which lies within the file, so a
    // damaged header cannot cause a huge reservation.
    made->reserve(count);
    // The items go in as the XML reader hands them over, a batch at a time.
    const std::size_t BatchSize = 512;
    unsigned char items[BatchSize * ItemSize];
    std::uint32_t sequences[BatchSize];
    std::uint32_t frequencies[BatchSize];
    for (std::size_t done = 0; done < count;) {
        // The last batch may be short: 1300 items go in as 512, 512 and 276.
        const std::size_t batch = std::min<std::size_t>(BatchSize, count - done);
        if (!readFully(*stream, items, batch * ItemSize)) {
            stream->close();
            return KXSharedPtr<KXArrayBasedStatistics>();
        }
        for (std::size_t i = 0; i < batch; ++i) {
            const unsigned char *item = items + ItemSize * i;
            // The sequence is stored first byte highest but the frequency low byte first: 61 62 63
            // 05 01 (hex) gives 0x616263 with frequency 261.
            sequences[i] = static_cast<std::uint32_t>(item[0]) << 16 |
                           static_cast<std::uint32_t>(item[1]) << 8 | item[2];
            frequencies[i] =
                static_cast<std::uint32_t>(item[3]) | static_cast<std::uint32_t>(item[4]) << 8;
        }
        made->insert(sequences, frequencies, batch);
        done += batch;
    }
    stream->close();
    return made;
}
