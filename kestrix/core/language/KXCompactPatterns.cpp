#include "KXCompactPatterns.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "KXFile.h"
#include "KXInputStream.h"

namespace {

const char Magic[] = "KXKEYS1\n";
const std::size_t MagicSize = sizeof(Magic) - 1;
// Sequence size, capacity, volume, squares volume and item count.
const std::size_t EntryHeaderSize = 4 + 4 + 4 + 8 + 4;
// Far above the twenty-five entries shipped.
const std::uint32_t MostEntries = 4096;

std::uint32_t load32(const unsigned char *at) {
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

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
    unsigned char name[255 + 8];
    for (std::uint32_t i = 0; i < entries; ++i) {
        unsigned char size = 0;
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
    // Not cleared first: every byte is read into.
    std::unique_ptr<unsigned char[]> bytes;
    const bool found = findEntry(*stream, entry, offset, length) && length >= EntryHeaderSize &&
                       offset <= stream->openedSize() && length <= stream->openedSize() - offset;
    if (found) {
        bytes.reset(new unsigned char[length]);
        stream->seek(static_cast<int>(offset), true);
    }
    const bool read =
        found && stream->offset() == offset && readFully(*stream, bytes.get(), length);
    stream->close();
    if (!read) {
        return KXSharedPtr<KXArrayBasedStatistics>();
    }
    const unsigned char *at = bytes.get();
    const std::uint32_t count = load32(at + 20);
    if ((length - EntryHeaderSize) / 5 != count || (length - EntryHeaderSize) % 5 != 0 ||
        count > load32(at + 4)) {
        return KXSharedPtr<KXArrayBasedStatistics>();
    }
    const std::uint64_t squaresVolume = static_cast<std::uint64_t>(load32(at + 12)) |
                                        static_cast<std::uint64_t>(load32(at + 16)) << 32;
    KXSharedPtr<KXArrayBasedStatistics> made(
        new KXArrayBasedStatistics(load32(at), load32(at + 4), load32(at + 8), squaresVolume));
    made->reserve(count);
    const unsigned char *sequences = at + EntryHeaderSize;
    const unsigned char *frequencies = sequences + 3 * static_cast<std::size_t>(count);
    // The items go in as the XML reader hands them over, a batch at a time.
    const std::size_t BatchSize = 512;
    std::uint32_t batchSequences[BatchSize];
    std::uint32_t batchFrequencies[BatchSize];
    for (std::size_t done = 0; done < count;) {
        const std::size_t batch = std::min<std::size_t>(BatchSize, count - done);
        for (std::size_t i = 0; i < batch; ++i) {
            const unsigned char *sequence = sequences + 3 * (done + i);
            const unsigned char *frequency = frequencies + 2 * (done + i);
            batchSequences[i] = static_cast<std::uint32_t>(sequence[0]) << 16 |
                                static_cast<std::uint32_t>(sequence[1]) << 8 | sequence[2];
            batchFrequencies[i] = static_cast<std::uint32_t>(frequency[0]) |
                                  static_cast<std::uint32_t>(frequency[1]) << 8;
        }
        made->insert(batchSequences, batchFrequencies, batch);
        done += batch;
    }
    return made;
}
