#include "KXTextPatternListReader.h"

#include <cstring>

#include "KXTextTeXHyphenator.h"
#include "KXTextTeXPattern.h"

namespace {

const char Head[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<patterns>\n";
const char Tail[] = "</patterns>\n";
const char Open[] = "<pattern>";
const char Close[] = "</pattern>\n";

bool startsWith(const char *at, const char *end, const char *text, std::size_t length) {
    return static_cast<std::size_t>(end - at) >= length && std::memcmp(at, text, length) == 0;
}

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the character at p in a pattern's text, and its code in
// code; 0 for a byte the plain form does not take: markup, a control, a
// malformed or overlong sequence, a surrogate, U+FFFE and U+FFFF (which XML
// refuses), and any character beyond U+FFFF, which the engine's decoding
// of UTF-8 does not take as XML does.
int characterAt(const unsigned char *p, const unsigned char *end, char32_t &code) {
    const unsigned char lead = *p;
    if (lead < 0x80) {
        code = lead;
        return lead >= 0x20 && lead < 0x7F && lead != '<' && lead != '>' && lead != '&' ? 1 : 0;
    }
    int length;
    char32_t least;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        least = 0x80;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        least = 0x800;
        code = lead & 0x0F;
    } else {
        return 0;
    }
    if (end - p < length) {
        return 0;
    }
    for (int k = 1; k < length; ++k) {
        if (!isContinuation(p[k])) {
            return 0;
        }
        code = (code << 6) | (p[k] & 0x3F);
    }
    const bool refused =
        code < least || (code >= 0xD800 && code <= 0xDFFF) || code == 0xFFFE || code == 0xFFFF;
    return refused ? 0 : length;
}

// Walks the document: without a store it only checks the form and counts
// what the store needs; with one (of the counted sizes) it also fills the
// store and appends the patterns.
struct Counts {
    std::size_t symbols = 0;
    std::size_t values = 0;
};

bool walk(const std::string &document, Counts &counts, KXUcs4Char *symbols, unsigned char *values,
          std::vector<KXTextTeXPattern *> *patterns) {
    const char *at = document.data();
    const char *const end = at + document.size();
    if (!startsWith(at, end, Head, sizeof Head - 1)) {
        return false;
    }
    at += sizeof Head - 1;
    while (!startsWith(at, end, Tail, sizeof Tail - 1)) {
        if (!startsWith(at, end, Open, sizeof Open - 1)) {
            return false;
        }
        at += sizeof Open - 1;
        const char *const text = at;
        const KXUcs4Char *const firstSymbol = symbols;
        const unsigned char *const firstValue = values;
        std::int32_t length = 0;
        unsigned char value = 0; // the value before the next symbol
        while (at < end && *at != '<') {
            char32_t code;
            const int size = characterAt(reinterpret_cast<const unsigned char *>(at),
                                         reinterpret_cast<const unsigned char *>(end), code);
            if (size == 0) {
                return false;
            }
            at += size;
            if (code >= '0' && code <= '9') {
                value = static_cast<unsigned char>(code - '0');
                continue;
            }
            if (symbols != nullptr) {
                *values++ = value;
                *symbols++ = code;
            }
            value = 0;
            ++length;
        }
        if (!startsWith(at, end, Close, sizeof Close - 1)) {
            return false;
        }
        const bool empty = at == text; // adds nothing
        at += sizeof Close - 1;
        if (empty) {
            continue;
        }
        if (symbols != nullptr) {
            *values++ = value;
            patterns->push_back(new KXTextTeXPattern(firstSymbol, firstValue, length));
        }
        counts.symbols += length;
        counts.values += length + 1;
    }
    return at + sizeof Tail - 1 == end;
}

} // namespace

bool KXTextPatternListReader::read(const std::string &document, KXTextTeXHyphenator &hyphenator) {
    Counts counts;
    if (!walk(document, counts, nullptr, nullptr, nullptr)) {
        return false;
    }
    if (counts.values == 0) {
        return true;
    }
    hyphenator.myStores.emplace_back();
    KXTextTeXHyphenator::PatternStore &store = hyphenator.myStores.back();
    // Sized once: the patterns point into them.
    store.symbols.resize(counts.symbols > 0 ? counts.symbols : 1);
    store.values.resize(counts.values);
    Counts filled;
    walk(document, filled, store.symbols.data(), store.values.data(), &hyphenator.myPatterns);
    return true;
}
