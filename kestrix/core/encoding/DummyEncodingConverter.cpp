#include "DummyEncodingConverter.h"

#include <strings.h>

namespace {

// The bytes [at, end) of UTF-8 text: the length of the valid sequence that
// starts there (1 to 4), or 0 with valid set to the length of the longest
// start of one (a maximal subpart, at least 1 byte, which becomes one
// U+FFFD), or -1 when the end cuts a valid start short.
int dummyUtf8Sequence(const unsigned char *at, const unsigned char *end, int &valid) {
    const unsigned char lead = at[0];
    valid = 1;
    int length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF; // no encoded surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF; // nothing above U+10FFFF
    } else {
        return 0;
    }
    for (int i = 1; i < length; ++i) {
        if (at + i >= end) {
            return -1;
        }
        const unsigned char byte = at[i];
        if (i == 1 ? (byte < low || byte > high) : (byte & 0xC0) != 0x80) {
            return 0;
        }
        valid = i + 1;
    }
    return length;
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
        dst.append(start, end);
        return;
    }
    // A character the last piece cut goes before this piece's bytes.
    std::string joined;
    if (!myHeld.empty()) {
        joined = myHeld;
        joined.append(start, end);
        myHeld.clear();
        start = joined.data();
        end = start + joined.size();
    }
    // What passes through unchanged is appended in runs; only a byte that
    // is no part of a character (an encoded surrogate, an overlong form, a
    // stray byte of another encoding) is replaced, so the text stays UTF-8.
    const auto *run = reinterpret_cast<const unsigned char *>(start);
    const auto *at = run;
    const auto *stop = reinterpret_cast<const unsigned char *>(end);
    while (at < stop) {
        if (*at < 0x80) {
            ++at;
            continue;
        }
        int valid = 0;
        const int length = dummyUtf8Sequence(at, stop, valid);
        if (length > 0) {
            at += length;
            continue;
        }
        dst.append(reinterpret_cast<const char *>(run), reinterpret_cast<const char *>(at));
        if (length < 0) {
            myHeld.assign(reinterpret_cast<const char *>(at), reinterpret_cast<const char *>(stop));
            return;
        }
        dst.append(ReplacementCharacter);
        at += valid;
        run = at;
    }
    dst.append(reinterpret_cast<const char *>(run), reinterpret_cast<const char *>(at));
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
