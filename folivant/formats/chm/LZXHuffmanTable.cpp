/*
 * Turns the code lengths held in lengths into the table that input bits index. The build runs in
 * two passes: the first counts the lengths and works out the first code of each, the second walks
 * the symbols and writes their entries. The caller fills lengths first, and each change to them
 * needs a new build before table, primaryBits and maxLength match them again.
 */
#include "LZXHuffmanTable.h"

// Each refusal comes before a member is written, so after false the table of the last good build
// is still in place.
bool LZXHuffmanTable::build() {
    // Counted in four tallies, a length in turn: runs of one length are
    // common, and a single tally would wait on its own last increment.
    unsigned tally[4][17] = {};
    const std::size_t symbols = lengths.size();
    const std::uint8_t *const all = lengths.data();
    std::size_t i = 0;
    for (; i + 4 <= symbols; i += 4) {
        const unsigned a = all[i];
        const unsigned b = all[i + 1];
        const unsigned c = all[i + 2];
        const unsigned d = all[i + 3];
        // Tested before counting, since a length above 16 would index past the end of its tally
        // row.
        if (a > 16 || b > 16 || c > 16 || d > 16) {
            return false;
        }
        ++tally[0][a];
        ++tally[1][b];
        ++tally[2][c];
        ++tally[3][d];
    }
    for (; i < symbols; ++i) {
        if (all[i] > 16) {
            return false;
        }
        ++tally[0][all[i]];
    }
    unsigned count[17];
    unsigned longest = 0;
    for (unsigned length = 0; length <= 16; ++length) {
        count[length] = tally[0][length] + tally[1][length] + tally[2][length] + tally[3][length];
        if (count[length] != 0) {
            longest = length;
        }
    }
    // The codes of each length, shortest first, take their share of the
    // 2^longest patterns; more than all of them is no code.
    std::uint32_t next[17] = {};
    std::uint32_t used = 0;
    for (unsigned length = 1; length <= longest; ++length) {
        // Lengths 1, 2, 2 give longest 2: next[1] is 0 and used becomes 2, then next[2] is 2 and
        // used becomes 4, exactly full. The codes are 0, 10 and 11.
        next[length] = used >> (longest - length);
        used += count[length] << (longest - length);
        if (used > (std::uint32_t(1) << longest)) {
            return false;
        }
    }
    maxLength = static_cast<std::uint8_t>(longest);
    const unsigned primary = longest == 0 ? 1 : (longest < PrimaryBits ? longest : PrimaryBits);
    primaryBits = static_cast<std::uint8_t>(primary);
    const unsigned secondary = longest > primary ? longest - primary : 0;
    const std::uint32_t unused = lengths.empty() ? 0 : std::uint32_t(lengths[0]) << 16;
    table.assign(std::size_t(1) << primary, unused);
    for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol) {
        const unsigned length = lengths[symbol];
        if (length == 0) {
            continue;
        }
        // Symbols of one length take consecutive codes in symbol order.
        const std::uint32_t code = next[length]++;
        const std::uint32_t entry = static_cast<std::uint32_t>(symbol) | (length << 16);
        std::size_t first;
        std::size_t copies;
        if (length <= primary) {
            // A short code fills each index that begins with it: with primary 10, code 101 of
            // length 3 takes the 128 entries from 640 to 767.
            first = std::size_t(code) << (primary - length);
            copies = std::size_t(1) << (primary - length);
        } else {
            const std::uint32_t prefix = code >> (length - primary);
            if ((table[prefix] & Link) == 0) {
                // The table's size before it grows is where the second table will start, so the
                // link is written ahead of the resize.
                table[prefix] = Link | static_cast<std::uint32_t>(table.size()) | (secondary << 24);
                table.resize(table.size() + (std::size_t(1) << secondary), unused);
            }
            // With longest 12 and primary 10, an 11-bit code leaves one bit in rest; shifted left
            // by one, it fills two of the second table's four entries.
            const std::uint32_t rest = code & ((std::uint32_t(1) << (length - primary)) - 1);
            first = (table[prefix] & 0xFFFFFF) + (std::size_t(rest) << (longest - length));
            copies = std::size_t(1) << (longest - length);
        }
        for (std::size_t k = 0; k < copies; ++k) {
            table[first + k] = entry;
        }
    }
    return true;
}
