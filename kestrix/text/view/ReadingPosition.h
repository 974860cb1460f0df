#ifndef READINGPOSITION_H
#define READINGPOSITION_H

#include <cstdint>

// A place in a view's text: paragraph, word (element) and character, compared
// in that order. The reading state of a book and the starts of the device's
// pages are kept in this form.
struct ReadingPosition {
    std::int32_t paragraph = 0;
    std::int32_t word = 0;
    std::int32_t character = 0;

    ReadingPosition() = default;
    ReadingPosition(std::int32_t paragraph, std::int32_t word, std::int32_t character)
        : paragraph(paragraph), word(word), character(character) {}

    bool operator==(const ReadingPosition &other) const {
        return paragraph == other.paragraph && word == other.word && character == other.character;
    }
    bool operator!=(const ReadingPosition &other) const { return !(*this == other); }
    bool operator<(const ReadingPosition &other) const {
        if (paragraph != other.paragraph) {
            return paragraph < other.paragraph;
        }
        if (word != other.word) {
            return word < other.word;
        }
        return character < other.character;
    }
    bool operator>(const ReadingPosition &other) const { return other < *this; }
};

#endif // READINGPOSITION_H
