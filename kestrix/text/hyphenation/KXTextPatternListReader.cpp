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

// Where a pattern's symbols and values start: places, not pointers, while
// the arrays still grow.
struct Span {
    std::size_t symbol;
    std::size_t value;
    std::int32_t length;
};

// Checks the form of the document and appends its patterns' symbols and
// values to the arrays, one span a pattern; false at the first thing the
// plain form does not take.
bool walk(const std::string &document, std::vector<KXUcs4Char> &symbols,
          std::vector<unsigned char> &values, std::vector<Span> &spans) {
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
        const Span span = {symbols.size(), values.size(), 0};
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
            values.push_back(value);
            symbols.push_back(code);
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
        values.push_back(value);
        spans.push_back({span.symbol, span.value, length});
    }
    return at + sizeof Tail - 1 == end;
}

} // namespace

bool KXTextPatternListReader::read(const std::string &document, KXTextTeXHyphenator &hyphenator) {
    // Sized once by the most the document can hold (a symbol takes a byte
    // of it at least, a pattern its two tags and a symbol): growing them
    // would touch twice their pages, and a fresh page costs more than the
    // instructions that fill it. Pages never written are never mapped in.
    std::vector<KXUcs4Char> symbols;
    std::vector<unsigned char> values;
    std::vector<Span> spans;
    symbols.reserve(document.size());
    values.reserve(document.size());
    spans.reserve(document.size() / (sizeof Open + sizeof Close - 1));
    if (!walk(document, symbols, values, spans)) {
        return false;
    }
    if (spans.empty()) {
        return true;
    }
    hyphenator.myStores.emplace_back();
    KXTextTeXHyphenator::PatternStore &store = hyphenator.myStores.back();
    // Final from here on: the patterns point into the arrays, the vector of
    // patterns into the store's. A store of patterns without symbols still
    // has one place for them to point at.
    if (symbols.empty()) {
        symbols.push_back(0);
    }
    store.symbols = std::move(symbols);
    store.values = std::move(values);
    store.patterns.reserve(spans.size());
    hyphenator.myPatterns.reserve(hyphenator.myPatterns.size() + spans.size());
    for (const Span &span : spans) {
        store.patterns.emplace_back(store.symbols.data() + span.symbol,
                                    store.values.data() + span.value, span.length);
        hyphenator.myPatterns.push_back(&store.patterns.back());
    }
    return true;
}
