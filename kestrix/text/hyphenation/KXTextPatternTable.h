#ifndef KXTEXTPATTERNTABLE_H
#define KXTEXTPATTERNTABLE_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "KXUnicodeUtil.h"

class KXTextTeXPattern;

// A language's patterns in search order as the hyphenator matches words
// against them: flat arrays in one block, no object or pointer a pattern.
// Where they use no more than 255 different symbols (every language
// shipped), a symbol is one byte, its place in the sorted alphabet plus one,
// which keeps their order; else it is its code. The English patterns take
// 190 KB so, where a pattern object each over four-byte symbols took 750.
//
// The block is laid out as the pattern cache keeps it after its header:
// the alphabet (four bytes a symbol); where each pattern's symbols start
// (four bytes a pattern, and one more for the end); the symbols, padded to
// four bytes; the values, a pattern's length + 1 of them. A pattern's values
// start at its symbols' start plus its place.
class KXTextPatternTable {
public:
    KXTextPatternTable() = default;

    // The patterns, already in search order, copied.
    static KXTextPatternTable fromPatterns(const std::vector<KXTextTeXPattern *> &patterns);
    // The table over a block laid out as above, which it keeps alive;
    // false, with the table left empty, when the counts do not share out
    // its bytes or the starts or the alphabet are out of order.
    bool view(std::shared_ptr<const void> owner, const unsigned char *block, std::size_t bytes,
              std::uint32_t alphabetSize, std::uint32_t count, std::uint32_t symbolCount,
              std::uint32_t symbolBytes);

    static std::uint64_t blockBytes(std::uint64_t alphabetSize, std::uint64_t count,
                                    std::uint64_t symbolCount, std::uint64_t symbolBytes);

    std::size_t count() const { return myCount; }
    bool empty() const { return myCount == 0; }
    std::uint32_t alphabetSize() const { return myAlphabetSize; }
    std::uint32_t symbolCount() const { return myCount == 0 ? 0 : myStarts[myCount]; }
    std::uint32_t symbolBytes() const { return myNarrowSymbols != nullptr ? 1 : 4; }
    const unsigned char *block() const { return myBlock; }
    std::size_t bytes() const { return myBytes; }

    // Pattern i's length, its symbols as codes, its values.
    std::int32_t length(std::size_t i) const {
        return static_cast<std::int32_t>(myStarts[i + 1] - myStarts[i]);
    }
    KXUcs4Char symbol(std::size_t i, std::int32_t k) const;
    const unsigned char *values(std::size_t i) const { return myValues + myStarts[i] + i; }

    // Raises values[0 .. length] by every pattern the word's codes hold.
    void apply(const KXUcs4Char *codes, int length, unsigned char *values);

private:
    template <typename Unit>
    void match(const Unit *symbols, const Unit *key, int length, unsigned char *values) const;
    // Finds the run of patterns each first symbol starts, once: a few
    // halvings a symbol, where a word's first look-ups would each halve
    // the whole table.
    template <typename Unit> void indexFirstSymbols(const Unit *symbols);

    std::shared_ptr<const void> myOwner;
    const unsigned char *myBlock = nullptr;
    std::size_t myBytes = 0;
    std::size_t myCount = 0;
    std::uint32_t myAlphabetSize = 0;
    const KXUcs4Char *myAlphabet = nullptr;
    const std::uint32_t *myStarts = nullptr;
    const unsigned char *myNarrowSymbols = nullptr;
    const KXUcs4Char *myWideSymbols = nullptr;
    const unsigned char *myValues = nullptr;

    struct SymbolRun {
        KXUcs4Char unit;
        std::uint32_t begin;
        std::uint32_t end;
    };
    std::vector<SymbolRun> myFirstSymbolRuns;
    bool myRunsAreIndexed = false;
    std::vector<unsigned char> myKey;
};

#endif // KXTEXTPATTERNTABLE_H
