#ifndef PAGEPOSITION_H
#define PAGEPOSITION_H

#include <cstdint>

// Where a device page starts: the text area's start cursor when the page
// was built (paragraph, element, character).
struct PagePosition {
    std::int32_t paragraph = 0;
    std::int32_t word = 0;
    std::int32_t character = 0;

    PagePosition() = default;
    PagePosition(std::int32_t paragraph, std::int32_t word, std::int32_t character)
        : paragraph(paragraph), word(word), character(character) {}

    bool operator==(const PagePosition &other) const {
        return paragraph == other.paragraph && word == other.word && character == other.character;
    }
    bool operator!=(const PagePosition &other) const { return !(*this == other); }
    // Text order: by paragraph, then element, then character.
    bool operator<(const PagePosition &other) const {
        if (paragraph != other.paragraph) {
            return paragraph < other.paragraph;
        }
        return word != other.word ? word < other.word : character < other.character;
    }
};

#endif // PAGEPOSITION_H
