#ifndef KXTEXTMARK_H
#define KXTEXTMARK_H

#include <cstdint>

// A search hit projected onto one word: the start is relative to the word's
// first byte (negative when the hit begins earlier), the length is the
// hit's whole length. The word owns the chain and frees it.
struct KXTextMark {
    KXTextMark(std::int32_t start, std::int32_t length) : start(start), length(length) {}

    std::int32_t start;
    std::int32_t length;
    KXTextMark *next = nullptr;
};

#endif // KXTEXTMARK_H
