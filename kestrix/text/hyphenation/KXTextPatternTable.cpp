/*
 * Packs sorted hyphenation patterns into one flat block of memory and matches words against it.
 * The block holds the distinct codes in ascending order, the start of each pattern, the symbols
 * and then the values; fromPatterns lays it out, and view checks such a block and points the table
 * into it without copying. The first apply after that indexes the patterns by first symbol, then
 * match narrows a range of patterns symbol by symbol. That search relies on the patterns standing
 * in symbol order with a prefix before its extensions, an order the caller supplies and view does
 * not check.
 */
#include "KXTextPatternTable.h"

#include <algorithm>
#include <cstring>

#include "KXTextTeXPattern.h"

namespace {

std::uint64_t paddedToWord(std::uint64_t bytes) {
    return (bytes + 3) & ~std::uint64_t(3);
}

// Narrow symbols are numbers from 1 to 255 in one byte, so that 0 stays free for a code no pattern
// uses.
const std::uint32_t MostNarrowAlphabet = 255;

} // namespace

// A pattern has one value more than it has symbols, hence symbolCount + count bytes of values.
// With 3 codes, 2 patterns and 5 one-byte symbols: 12 + 12 + 8 + 5 + 2 = 39 bytes.
std::uint64_t KXTextPatternTable::blockBytes(std::uint64_t alphabetSize, std::uint64_t count,
                                             std::uint64_t symbolCount, std::uint64_t symbolBytes) {
    return 4 * alphabetSize + 4 * (count + 1) + paddedToWord(symbolCount * symbolBytes) +
           symbolCount + count;
}

// Keeps the order of the patterns given. The result is an empty table when there are none or when
// their counts do not fit the block's 32-bit numbers.
KXTextPatternTable
KXTextPatternTable::fromPatterns(const std::vector<KXTextTeXPattern *> &patterns) {
    KXTextPatternTable table;
    if (patterns.empty()) {
        return table;
    }
    std::vector<KXUcs4Char> alphabet;
    std::uint64_t symbolCount = 0;
    for (const KXTextTeXPattern *pattern : patterns) {
        symbolCount += static_cast<std::uint32_t>(pattern->length());
        alphabet.insert(alphabet.end(), pattern->symbols(), pattern->symbols() + pattern->length());
        // Dropping duplicates along the way keeps this list near the number of distinct codes
        // instead of the number of all symbols.
        if (alphabet.size() > 4096) {
            std::sort(alphabet.begin(), alphabet.end());
            alphabet.erase(std::unique(alphabet.begin(), alphabet.end()), alphabet.end());
        }
    }
    std::sort(alphabet.begin(), alphabet.end());
    alphabet.erase(std::unique(alphabet.begin(), alphabet.end()), alphabet.end());
    if (symbolCount > UINT32_MAX || patterns.size() >= UINT32_MAX) {
        return table;
    }
    const bool narrow = alphabet.size() <= MostNarrowAlphabet;
    // Wide symbols are the codes themselves, and view accepts them only with an alphabet of size
    // 0.
    if (!narrow) {
        alphabet.clear();
    }
    const std::uint32_t symbolBytes = narrow ? 1 : 4;
    const std::size_t bytes = static_cast<std::size_t>(
        blockBytes(alphabet.size(), patterns.size(), symbolCount, symbolBytes));
    // Words, so that the arrays of four-byte numbers in it are aligned.
    const std::shared_ptr<std::uint32_t> owner(new std::uint32_t[(bytes + 3) / 4](),
                                               std::default_delete<std::uint32_t[]>());
    unsigned char *const block = reinterpret_cast<unsigned char *>(owner.get());
    unsigned char *at = block;
    std::memcpy(at, alphabet.data(), 4 * alphabet.size());
    at += 4 * alphabet.size();
    // Patterns of 3 and 2 symbols give the starts 0, 3 and 5; the extra last one lets a length be
    // read as the difference of two neighbours, for the last pattern too.
    std::uint32_t start = 0;
    for (const KXTextTeXPattern *pattern : patterns) {
        std::memcpy(at, &start, 4);
        at += 4;
        start += static_cast<std::uint32_t>(pattern->length());
    }
    std::memcpy(at, &start, 4);
    at += 4;
    unsigned char *const symbols = at;
    at += paddedToWord(symbolCount * symbolBytes);
    unsigned char *value = at;
    std::size_t symbolAt = 0;
    for (const KXTextTeXPattern *pattern : patterns) {
        for (std::int32_t k = 0; k < pattern->length(); ++k, ++symbolAt) {
            const KXUcs4Char code = pattern->symbols()[k];
            if (narrow) {
                // The code is sure to be found, as the alphabet was gathered from these same
                // patterns. Numbers follow the order of the codes, so patterns sorted by code are
                // also sorted by number.
                symbols[symbolAt] = static_cast<unsigned char>(
                    1 +
                    (std::lower_bound(alphabet.begin(), alphabet.end(), code) - alphabet.begin()));
            } else {
                std::memcpy(symbols + 4 * symbolAt, &code, 4);
            }
        }
        std::memcpy(value, pattern->values(), static_cast<std::size_t>(pattern->length()) + 1);
        value += pattern->length() + 1;
    }
    table.view(owner, block, bytes, static_cast<std::uint32_t>(alphabet.size()),
               static_cast<std::uint32_t>(patterns.size()), static_cast<std::uint32_t>(symbolCount),
               symbolBytes);
    return table;
}

// Starts from a fresh table, so a refused block leaves it empty and an accepted one never meets
// the index of an earlier block. The owner is held as long as the table points into the block.
bool KXTextPatternTable::view(std::shared_ptr<const void> owner, const unsigned char *block,
                              std::size_t bytes, std::uint32_t alphabetSize, std::uint32_t count,
                              std::uint32_t symbolCount, std::uint32_t symbolBytes) {
    *this = KXTextPatternTable();
    // The exact size is settled before anything in the block is read, which keeps the reads below
    // inside it; the alignment is needed to read its numbers in place.
    if ((symbolBytes != 1 && symbolBytes != 4) ||
        (symbolBytes == 1 ? alphabetSize > MostNarrowAlphabet : alphabetSize != 0) ||
        blockBytes(alphabetSize, count, symbolCount, symbolBytes) != bytes ||
        reinterpret_cast<std::uintptr_t>(block) % 4 != 0) {
        return false;
    }
    const KXUcs4Char *const alphabet = reinterpret_cast<const KXUcs4Char *>(block);
    // Strictly ascending, as the binary search in apply needs; a repeated code is refused too.
    for (std::uint32_t k = 1; k < alphabetSize; ++k) {
        if (alphabet[k - 1] >= alphabet[k]) {
            return false;
        }
    }
    const std::uint32_t *const starts = alphabet + alphabetSize;
    // The starts must share out the symbols exactly.
    if (starts[0] != 0 || starts[count] != symbolCount) {
        return false;
    }
    // With both ends fixed, starts that never fall all lie within the symbols. Two equal starts
    // are an empty pattern.
    for (std::uint32_t i = 0; i < count; ++i) {
        if (starts[i] > starts[i + 1]) {
            return false;
        }
    }
    const unsigned char *const symbols =
        reinterpret_cast<const unsigned char *>(starts + count + 1);
    if (symbolBytes == 1) {
        // A symbol past the alphabet would name no code.
        for (std::uint32_t k = 0; k < symbolCount; ++k) {
            if (symbols[k] == 0 || symbols[k] > alphabetSize) {
                return false;
            }
        }
        myNarrowSymbols = symbols;
    } else {
        myWideSymbols = reinterpret_cast<const KXUcs4Char *>(symbols);
    }
    myOwner = std::move(owner);
    myBlock = block;
    myBytes = bytes;
    myCount = count;
    myAlphabetSize = alphabetSize;
    myAlphabet = alphabet;
    myStarts = starts;
    myValues = symbols + paddedToWord(std::uint64_t(symbolCount) * symbolBytes);
    return true;
}

KXUcs4Char KXTextPatternTable::symbol(std::size_t i, std::int32_t k) const {
    const std::size_t at = myStarts[i] + static_cast<std::size_t>(k);
    return myNarrowSymbols != nullptr ? myAlphabet[myNarrowSymbols[at] - 1] : myWideSymbols[at];
}

// Records one run per distinct first symbol, in ascending order: first symbols a, a, b give the
// runs [0, 2) and [2, 3).
template <typename Unit> void KXTextPatternTable::indexFirstSymbols(const Unit *symbols) {
    myFirstSymbolRuns.clear();
    myRunsAreIndexed = true;
    const std::uint32_t *const starts = myStarts;
    std::uint32_t from = 0;
    const std::uint32_t last = static_cast<std::uint32_t>(myCount);
    // Empty patterns sort first and match no key.
    while (from < last && starts[from + 1] == starts[from]) {
        ++from;
    }
    while (from < last) {
        const Unit unit = symbols[starts[from]];
        // Sorted, the run ends at the first pattern whose first symbol is
        // larger.
        std::uint32_t low = from + 1;
        std::uint32_t high = last;
        while (low < high) {
            const std::uint32_t middle = low + (high - low) / 2;
            // Testing for equality is enough, since no pattern from here on has a smaller first
            // symbol.
            if (symbols[starts[middle]] == unit) {
                low = middle + 1;
            } else {
                high = middle;
            }
        }
        myFirstSymbolRuns.push_back(SymbolRun{unit, from, low});
        from = low;
    }
}

template <typename Unit>
void KXTextPatternTable::match(const Unit *symbols, const Unit *key, int length,
                               unsigned char *values) const {
    const std::uint32_t *const starts = myStarts;
    const auto runsEnd = myFirstSymbolRuns.cend();
    const auto patternLength = [starts](std::uint32_t i) { return starts[i + 1] - starts[i]; };
    // The last two positions are not tried as starts: a key of length 6 is matched from 0 to 3,
    // and one shorter than 3 not at all.
    for (int start = 0; start + 2 < length; ++start) {
        const KXUcs4Char first = key[start];
        const auto run =
            std::lower_bound(myFirstSymbolRuns.cbegin(), runsEnd, first,
                             [](const SymbolRun &run, KXUcs4Char unit) { return run.unit < unit; });
        if (run == runsEnd || run->unit != first) {
            continue;
        }
        // Every pattern in [from, to) is at least j symbols long and starts
        // with the word's j symbols from `start` on. Sorted, those exactly j
        // long come first, then the longer ones by their next symbol.
        std::uint32_t from = run->begin;
        std::uint32_t to = run->end;
        for (std::uint32_t j = 1;; ++j) {
            if (patternLength(from) == j) {
                // Of equal patterns the first read counts.
                const unsigned char *const own = myValues + starts[from] + from;
                unsigned char *const into = values + start;
                // The larger value wins at each place. A pattern reaching the end of the word
                // writes values[length], so the caller provides length + 1 entries.
                for (std::uint32_t k = 0; k <= j; ++k) {
                    if (own[k] > into[k]) {
                        into[k] = own[k];
                    }
                }
                do {
                    ++from;
                } while (from < to && patternLength(from) == j);
            }
            // Must come before the next symbol is read, as key ends at length.
            if (from == to || start + static_cast<int>(j) == length) {
                break;
            }
            const Unit unit = key[start + j];
            // The patterns left are all longer than j, so each has a symbol at j. The first search
            // finds where unit begins among them, the second where it ends.
            std::uint32_t low = from;
            std::uint32_t high = to;
            while (low < high) {
                const std::uint32_t middle = low + (high - low) / 2;
                if (symbols[starts[middle] + j] < unit) {
                    low = middle + 1;
                } else {
                    high = middle;
                }
            }
            from = low;
            high = to;
            while (low < high) {
                const std::uint32_t middle = low + (high - low) / 2;
                if (symbols[starts[middle] + j] == unit) {
                    low = middle + 1;
                } else {
                    high = middle;
                }
            }
            to = low;
            if (from == to) {
                break;
            }
        }
    }
}

// Only raises what values already holds, so the caller sets the starting values. The index and
// myKey are changed here, so one table cannot serve two threads at once.
void KXTextPatternTable::apply(const KXUcs4Char *codes, int length, unsigned char *values) {
    if (myCount == 0 || length < 1) {
        return;
    }
    if (myNarrowSymbols != nullptr) {
        if (!myRunsAreIndexed) {
            indexFirstSymbols(myNarrowSymbols);
        }
        // A code outside the alphabet is 0, which no pattern holds.
        myKey.resize(static_cast<std::size_t>(length));
        const KXUcs4Char *const alphabetEnd = myAlphabet + myAlphabetSize;
        // With the alphabet a, b, c the codes of "cxb" become 3, 0, 2; the 0 ends every match that
        // reaches it.
        for (int i = 0; i < length; ++i) {
            const KXUcs4Char *const at = std::lower_bound(myAlphabet, alphabetEnd, codes[i]);
            myKey[i] = at != alphabetEnd && *at == codes[i]
                           ? static_cast<unsigned char>(1 + (at - myAlphabet))
                           : 0;
        }
        match(myNarrowSymbols, myKey.data(), length, values);
    } else {
        if (!myRunsAreIndexed) {
            indexFirstSymbols(myWideSymbols);
        }
        match(myWideSymbols, codes, length, values);
    }
}
