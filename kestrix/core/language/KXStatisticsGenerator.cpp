#include "KXStatisticsGenerator.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "KXFile.h"
#include "KXInputStream.h"

namespace {

// Sorts keys below 2^(8 * bytes) as std::sort would, in passes of a byte
// from the lowest: a book's sample gives some hundred thousand keys, which
// a comparison sort takes several times as long to order.
void statisticsSortKeys(std::vector<std::uint32_t> &keys, unsigned int bytes) {
    if (keys.size() < 256 || bytes == 0 || bytes > 4) {
        std::sort(keys.begin(), keys.end());
        return;
    }
    std::vector<std::uint32_t> other(keys.size());
    for (unsigned int pass = 0; pass < bytes; ++pass) {
        const unsigned int shift = 8 * pass;
        std::size_t count[256] = {};
        for (const std::uint32_t key : keys) {
            ++count[(key >> shift) & 0xFF];
        }
        // A byte all keys share leaves their order as it is.
        if (count[(keys[0] >> shift) & 0xFF] == keys.size()) {
            continue;
        }
        std::size_t start = 0;
        for (std::size_t &bucket : count) {
            const std::size_t n = bucket;
            bucket = start;
            start += n;
        }
        for (const std::uint32_t key : keys) {
            other[count[(key >> shift) & 0xFF]++] = key;
        }
        keys.swap(other);
    }
}

} // namespace

KXStatisticsGenerator::KXStatisticsGenerator(const std::string &breakSymbols)
    : myBreakSymbolsTable(new unsigned char[256]) {
    std::memset(myBreakSymbolsTable, 0, 256);
    for (const char symbol : breakSymbols) {
        myBreakSymbolsTable[static_cast<unsigned char>(symbol)] = 1;
    }
}

KXStatisticsGenerator::~KXStatisticsGenerator() {
    delete[] myBreakSymbolsTable;
}

int KXStatisticsGenerator::readFile(const std::string &fileName) {
    KXSharedPtr<KXInputStream> stream = KXFile(fileName).openInputStream();
    if (stream.isNull() || !stream->open()) {
        return 1;
    }
    std::size_t total = 0;
    // Only a file's statistics need the buffer; detection works on the
    // caller's bytes, so the buffer is made on the first file.
    myBuffer.resize(BufferSize);
    while (total < BufferSize) {
        const std::size_t got = stream->read(myBuffer.data() + total, BufferSize - total);
        if (got == 0 || got > BufferSize - total) {
            break;
        }
        total += got;
    }
    myDataLength = total;
    stream->close();
    return 0;
}

void KXStatisticsGenerator::generate(const std::string &fileName, unsigned int charSequenceSize,
                                     KXMapBasedStatistics &statistics) {
    if (readFile(fileName) != 0) {
        return;
    }
    if (myDataLength >= static_cast<std::size_t>(charSequenceSize - 1u)) {
        generate(myBuffer.data(), myDataLength, charSequenceSize, statistics);
    }
}

void KXStatisticsGenerator::sortedSequences(const char *begin, std::size_t length,
                                            unsigned int charSequenceSize,
                                            std::vector<std::uint32_t> *keys,
                                            KXMapBasedStatistics::Dictionary *dictionary) const {
    if (keys != nullptr) {
        // A key a byte at most, in one allocation: growing the vector would
        // copy it and touch twice its pages.
        keys->reserve(length);
        // The key of the last bytes rolls along the text: each byte shifts
        // in once, and a key is taken where charSequenceSize bytes without
        // a break end.
        const std::uint32_t mask =
            charSequenceSize >= 4 ? 0xffffffffu : (1u << (8 * charSequenceSize)) - 1;
        std::uint32_t key = 0;
        unsigned int run = 0;
        for (std::size_t i = 0; i < length; ++i) {
            const unsigned char byte = static_cast<unsigned char>(begin[i]);
            if (myBreakSymbolsTable[byte] != 0) {
                run = 0;
                continue;
            }
            key = ((key << 8) | byte) & mask;
            if (run + 1 < charSequenceSize) {
                ++run;
                continue;
            }
            keys->push_back(key);
        }
        statisticsSortKeys(*keys, charSequenceSize);
        return;
    }
    unsigned int countdown = charSequenceSize;
    for (std::size_t i = 0; i < length; ++i) {
        if (myBreakSymbolsTable[static_cast<unsigned char>(begin[i])] != 0) {
            countdown = charSequenceSize;
            if (countdown != 0) {
                continue;
            }
        } else if (countdown != 0) {
            --countdown;
            if (countdown != 0) {
                continue;
            }
        }
        // Only reached once charSequenceSize bytes without a break end here.
        const char *start = begin + i + 1 - charSequenceSize;
        ++(*dictionary)[KXCharSequence(start, static_cast<int>(charSequenceSize))];
    }
}

void KXStatisticsGenerator::generate(const char *begin, std::size_t length,
                                     unsigned int charSequenceSize,
                                     KXMapBasedStatistics &statistics) const {
    // Sequences of up to four bytes are counted as numbers whose order is
    // the bytes' order (first byte highest, as unsigned values): sorted and
    // counted in runs, they go into the map in order, one allocation each,
    // instead of a tree search and comparison of byte copies for every
    // sequence of the text.
    const bool packed = charSequenceSize >= 1 && charSequenceSize <= 4;
    std::vector<std::uint32_t> keys;
    KXMapBasedStatistics::Dictionary dictionary;
    sortedSequences(begin, length, charSequenceSize, packed ? &keys : nullptr, &dictionary);
    if (packed) {
        char bytes[4];
        for (std::size_t run = 0; run < keys.size();) {
            std::size_t next = run + 1;
            while (next < keys.size() && keys[next] == keys[run]) {
                ++next;
            }
            for (unsigned int j = 0; j < charSequenceSize; ++j) {
                bytes[j] = static_cast<char>(keys[run] >> (8 * (charSequenceSize - 1 - j)));
            }
            dictionary.emplace_hint(dictionary.end(),
                                    KXCharSequence(bytes, static_cast<int>(charSequenceSize)),
                                    static_cast<std::uint32_t>(next - run));
            run = next;
        }
    }
    statistics = KXMapBasedStatistics(std::move(dictionary));
}

void KXStatisticsGenerator::generate(const char *begin, std::size_t length,
                                     unsigned int charSequenceSize,
                                     KXKeyBasedStatistics &statistics) const {
    std::vector<std::uint32_t> keys;
    std::vector<std::uint32_t> counts;
    if (charSequenceSize >= 1 && charSequenceSize <= 3) {
        sortedSequences(begin, length, charSequenceSize, &keys, nullptr);
        // Counted in runs in place: each run's key, with the length above
        // its bytes, goes where the next distinct key is written.
        const std::uint32_t size = static_cast<std::uint32_t>(charSequenceSize) << 24;
        std::size_t written = 0;
        for (std::size_t run = 0; run < keys.size();) {
            std::size_t next = run + 1;
            while (next < keys.size() && keys[next] == keys[run]) {
                ++next;
            }
            keys[written++] = keys[run] | size;
            counts.push_back(static_cast<std::uint32_t>(next - run));
            run = next;
        }
        keys.resize(written);
    }
    statistics.take(charSequenceSize, keys, counts);
}
