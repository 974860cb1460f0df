#ifndef KXTEXTHIT_H
#define KXTEXTHIT_H

#include <cstdint>

// A search hit or mark in a text model: a paragraph index and a byte range
// in the concatenated text records of that paragraph. All three -1 is no
// hit. Hits order by paragraph, then offset; the length takes no part.
struct KXTextHit {
    std::int32_t paragraph = -1;
    std::int32_t offset = -1;
    std::int32_t length = -1;

    KXTextHit() = default;
    KXTextHit(std::int32_t paragraph, std::int32_t offset, std::int32_t length)
        : paragraph(paragraph), offset(offset), length(length) {}

    bool isNone() const { return paragraph == -1 && offset == -1 && length == -1; }

    bool operator<(const KXTextHit &other) const {
        return paragraph < other.paragraph ||
               (paragraph == other.paragraph && offset < other.offset);
    }
    bool operator>(const KXTextHit &other) const { return other < *this; }
};

#endif // KXTEXTHIT_H
