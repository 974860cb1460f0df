#include "DummyEncodingConverter.h"

#include "KXUnicodeUtil.h"

#include <cstdint>
#include <cstring>
#include <strings.h>

namespace {

// By pointer and length: a pair of pointers would take the string's
// slower way of a general range.
void appendRun(std::string &dst, const unsigned char *from, const unsigned char *to) {
    dst.append(reinterpret_cast<const char *>(from), static_cast<std::size_t>(to - from));
}

std::uint64_t utf8Word(const unsigned char *at) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// Where the leading ASCII of [at, stop) ends. A text is mostly ASCII: it
// is passed over thirty-two bytes a step, then eight, and fewer than eight
// left are looked at as the word that ends the text, when there is one.
const unsigned char *utf8AsciiEnd(const unsigned char *at, const unsigned char *stop) {
    const unsigned char *const start = at;
    const std::uint64_t high = 0x8080808080808080ULL;
    while (stop - at >= 32) {
        if (((utf8Word(at) | utf8Word(at + 8) | utf8Word(at + 16) | utf8Word(at + 24)) & high) !=
            0) {
            break;
        }
        at += 32;
    }
    while (stop - at >= 8 && (utf8Word(at) & high) == 0) {
        at += 8;
    }
    if (at != stop && stop - at < 8 && stop - start >= 8 && (utf8Word(stop - 8) & high) == 0) {
        return stop;
    }
    while (at < stop && *at < 0x80) {
        ++at;
    }
    return at;
}

} // namespace

// The name is plain ASCII; comparing it needs no character table.
DummyEncodingConverter::DummyEncodingConverter(const std::string &encoding)
    : myIsUtf8(strcasecmp(encoding.c_str(), "utf-8") == 0) {}

void DummyEncodingConverter::convert(std::string &dst, const char *start, const char *end) {
    if (start >= end) {
        return;
    }
    if (!myIsUtf8) {
        dst.append(start, static_cast<std::size_t>(end - start));
        return;
    }
    if (!myHeld.empty()) {
        // A character the last piece cut goes before this piece's bytes.
        std::string joined;
        joined.swap(myHeld);
        joined.append(start, static_cast<std::size_t>(end - start));
        convertUtf8(dst, joined.data(), joined.data() + joined.size());
        return;
    }
    convertUtf8(dst, start, end);
}

void DummyEncodingConverter::convertUtf8(std::string &dst, const char *start, const char *end) {
    // What passes through unchanged is appended in runs; only a byte that
    // is no part of a character (an encoded surrogate, an overlong form, a
    // stray byte of another encoding) is replaced, so the text stays UTF-8.
    const auto *run = reinterpret_cast<const unsigned char *>(start);
    const auto *stop = reinterpret_cast<const unsigned char *>(end);
    const auto *at = utf8AsciiEnd(run, stop);
    if (at == stop) {
        // The common piece, all ASCII: one copy.
        appendRun(dst, run, stop);
        return;
    }
    while (at < stop) {
        // Most of a text is ASCII: it is passed over eight bytes at a time.
        while (stop - at >= 8) {
            std::uint64_t word;
            std::memcpy(&word, at, sizeof word);
            if ((word & 0x8080808080808080ULL) != 0) {
                break;
            }
            at += 8;
        }
        if (at == stop) {
            break;
        }
        if (*at < 0x80) {
            ++at;
            continue;
        }
        int valid = 0;
        const int length = utf8StrictSequence(at, stop, valid);
        if (length > 0) {
            at += length;
            continue;
        }
        appendRun(dst, run, at);
        if (length < 0) {
            myHeld.assign(reinterpret_cast<const char *>(at), reinterpret_cast<const char *>(stop));
            return;
        }
        dst.append(ReplacementCharacter);
        at += valid;
        run = at;
    }
    appendRun(dst, run, at);
}

void DummyEncodingConverter::reset() {
    myHeld.clear();
}

void DummyEncodingConverter::flush(std::string &dst) {
    if (!myHeld.empty()) {
        dst.append(ReplacementCharacter);
        myHeld.clear();
    }
}

bool DummyEncodingConverter::fillTable(int *table) {
    if (myIsUtf8) {
        // A one-byte table would read UTF-8 as ISO-8859-1.
        return false;
    }
    for (int byte = 0; byte < TableSize; ++byte) {
        table[byte] = byte;
    }
    return true;
}
