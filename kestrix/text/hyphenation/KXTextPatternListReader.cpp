#include "KXTextPatternListReader.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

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

// Checks the form of the document and writes its patterns' symbols and
// values to the arrays, each pattern made over its part of them; false at
// the first thing the plain form does not take. The arrays hold a symbol
// and a value for every byte of the document, more than it can give.
bool walk(const char *document, std::size_t size, KXUcs4Char *symbols, unsigned char *values,
          std::vector<KXTextTeXPattern> &patterns) {
    const char *at = document;
    const char *const end = at + size;
    if (!startsWith(at, end, Head, sizeof Head - 1)) {
        return false;
    }
    at += sizeof Head - 1;
    KXUcs4Char *symbol = symbols;
    unsigned char *value = values;
    while (!startsWith(at, end, Tail, sizeof Tail - 1)) {
        if (!startsWith(at, end, Open, sizeof Open - 1)) {
            return false;
        }
        at += sizeof Open - 1;
        const char *const text = at;
        const KXUcs4Char *const firstSymbol = symbol;
        const unsigned char *const firstValue = value;
        unsigned char before = 0; // the value before the next symbol
        while (at < end && *at != '<') {
            const unsigned char byte = static_cast<unsigned char>(*at);
            if (byte >= '0' && byte <= '9') {
                before = static_cast<unsigned char>(byte - '0');
                ++at;
                continue;
            }
            char32_t code = byte;
            // Letters and the dot, nearly every byte of a pattern, need no
            // decoding.
            if (byte >= 0x20 && byte < 0x7F && byte != '>' && byte != '&') {
                ++at;
            } else {
                const int size = characterAt(reinterpret_cast<const unsigned char *>(at),
                                             reinterpret_cast<const unsigned char *>(end), code);
                if (size == 0) {
                    return false;
                }
                at += size;
            }
            *value++ = before;
            *symbol++ = code;
            before = 0;
        }
        if (!startsWith(at, end, Close, sizeof Close - 1)) {
            return false;
        }
        const bool empty = at == text; // adds nothing
        at += sizeof Close - 1;
        if (empty) {
            continue;
        }
        *value++ = before;
        patterns.emplace_back(firstSymbol, firstValue,
                              static_cast<std::int32_t>(symbol - firstSymbol));
    }
    return at + sizeof Tail - 1 == end;
}

} // namespace

bool KXTextPatternListReader::read(const char *document, std::size_t size,
                                   KXTextTeXHyphenator &hyphenator) {
    // Sized once by the most the document can hold (a symbol takes a byte
    // of it at least, a pattern its two tags and a symbol), and left
    // unfilled: filling or growing them would touch pages the patterns
    // never use, and a fresh page costs more than the instructions that
    // fill it. Pages never written are never mapped in.
    KXTextTeXHyphenator::PatternStore store;
    store.symbols.reset(new KXUcs4Char[size + 1]);
    store.values.reset(new unsigned char[size + 1]);
    store.patterns.reserve(size / (sizeof Open + sizeof Close - 1));
    if (!walk(document, size, store.symbols.get(), store.values.get(), store.patterns)) {
        return false;
    }
    if (store.patterns.empty()) {
        return true;
    }
    // The patterns point into the arrays, which a move of the store keeps
    // where they are.
    hyphenator.myPatterns.reserve(hyphenator.myPatterns.size() + store.patterns.size());
    for (KXTextTeXPattern &pattern : store.patterns) {
        hyphenator.myPatterns.push_back(&pattern);
    }
    hyphenator.myStores.push_back(std::move(store));
    return true;
}
