#ifndef KXFACEADVANCES_H
#define KXFACEADVANCES_H

#include <cstddef>
#include <cstdint>

// The unhinted advance of a character in a face file's own tables (its
// character map and horizontal metrics), worked out in the font library's
// fixed-point steps and rounded as the toolkit rounds an unhinted advance:
// what the check of the width cache asks, without the font library, which
// reads a quarter of a megabyte of the face and of its own code to load it.
class KXFaceAdvances {
public:
    enum Result {
        // The face maps the character: width is its advance.
        Measured,
        // The face's character map has no glyph for it.
        Unmapped,
        // Not a face these tables answer for (a collection, a face with
        // variations, a table cut short or missing): only the font library
        // can tell.
        Unknown,
    };

    static Result advance(const unsigned char *face, std::size_t size, int pixelSize,
                          char32_t character, std::int32_t &width);
};

#endif // KXFACEADVANCES_H
