/*
 * Builds patterns from text and raises a word's values by them. fromText allocates both arrays and
 * marks them owned, while the two public constructors only borrow theirs, so those arrays must
 * outlive the pattern.
 */
#include "KXTextTeXPattern.h"

#include <cstring>

KXTextTeXPattern *KXTextTeXPattern::fromText(const std::string &text) {
    KXUcs4String chars;
    utf8StringToUcs4Vector(chars, text);
    std::int32_t length = 0;
    for (const KXUcs4Char ch : chars) {
        if (ch < '0' || ch > '9') {
            ++length;
        }
    }
    KXTextTeXPattern *pattern = new KXTextTeXPattern();
    KXUcs4Char *symbols = new KXUcs4Char[length > 0 ? length : 1];
    unsigned char *values = new unsigned char[length + 1];
    std::memset(values, 0, length + 1);
    std::int32_t k = 0;
    for (const KXUcs4Char ch : chars) {
        if (ch >= '0' && ch <= '9') {
            // k counts the symbols stored so far: in "a1b2c" the 1 goes to values[1] and the 2 to
            // values[2], and places without a digit stay 0.
            values[k] = static_cast<unsigned char>(ch - '0');
        } else {
            symbols[k++] = ch;
        }
    }
    pattern->myLength = length;
    pattern->mySymbols = symbols;
    pattern->myValues = values;
    pattern->myOwnsArrays = true;
    return pattern;
}

KXTextTeXPattern::KXTextTeXPattern(const KXUcs4Char *symbols, std::int32_t length)
    : mySymbols(symbols), myLength(length) {}

KXTextTeXPattern::KXTextTeXPattern(const KXUcs4Char *symbols, const unsigned char *values,
                                   std::int32_t length)
    : mySymbols(symbols), myValues(values), myLength(length) {}

KXTextTeXPattern::KXTextTeXPattern(KXTextTeXPattern &&other) noexcept
    : mySymbols(other.mySymbols), myValues(other.myValues), myLength(other.myLength),
      myOwnsArrays(other.myOwnsArrays) {
    // Both now point at the same arrays; clearing this keeps them from being deleted twice.
    other.myOwnsArrays = false;
}

KXTextTeXPattern::~KXTextTeXPattern() {
    // Only a pattern made by fromText owns its arrays.
    if (myOwnsArrays) {
        delete[] mySymbols;
        delete[] myValues;
    }
}

void KXTextTeXPattern::applyTo(unsigned char *values) const {
    // Runs to myLength inclusive, for the value after the last symbol.
    for (std::int32_t k = 0; k <= myLength; ++k) {
        if (myValues[k] > values[k]) {
            values[k] = myValues[k];
        }
    }
}
