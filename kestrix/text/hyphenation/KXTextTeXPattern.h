#ifndef KXTEXTTEXPATTERN_H
#define KXTEXTTEXPATTERN_H

#include <cstdint>
#include <string>

#include "KXUnicodeUtil.h"

// One TeX hyphenation pattern: its symbols and the values between them.
// Value k stands between symbol k - 1 and symbol k, so there is one value
// more than symbols. A look-up key made from a word's codes has no values
// and borrows its symbols.
class KXTextTeXPattern {
public:
    // "a1b2c": symbols a b c, values 0 1 2 0. Every character that is not
    // a digit is a symbol; a later digit at one place replaces an earlier.
    static KXTextTeXPattern *fromText(const std::string &text);

    // The look-up key over symbols[0 .. length - 1]; the symbols must
    // outlive the key.
    KXTextTeXPattern(const KXUcs4Char *symbols, std::int32_t length);
    // A pattern over arrays its owner keeps (one store for a whole set of
    // patterns): symbols[0 .. length - 1] and values[0 .. length].
    KXTextTeXPattern(const KXUcs4Char *symbols, const unsigned char *values, std::int32_t length);
    ~KXTextTeXPattern();

    KXTextTeXPattern(const KXTextTeXPattern &) = delete;
    KXTextTeXPattern &operator=(const KXTextTeXPattern &) = delete;
    // Takes over the arrays (and owning them, when the other did), so that
    // a set of patterns can be kept in one vector.
    KXTextTeXPattern(KXTextTeXPattern &&other) noexcept;

    // Raises values[0 .. length] to this pattern's values where they are
    // larger.
    void applyTo(unsigned char *values) const;

    std::int32_t length() const { return myLength; }
    const KXUcs4Char *symbols() const { return mySymbols; }
    // Null for a look-up key.
    const unsigned char *values() const { return myValues; }

private:
    KXTextTeXPattern() = default;

    // The pointers first: a language's ten thousand patterns then take 24
    // bytes each, not 32.
    const KXUcs4Char *mySymbols = nullptr;
    const unsigned char *myValues = nullptr;
    std::int32_t myLength = 0;
    bool myOwnsArrays = false;
};

#endif // KXTEXTTEXPATTERN_H
