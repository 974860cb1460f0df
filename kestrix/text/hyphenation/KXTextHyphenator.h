#ifndef KXTEXTHYPHENATOR_H
#define KXTEXTHYPHENATOR_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "KXUnicodeUtil.h"

// Where a word may be broken at the end of a line, for the language of the
// open book. One process-wide instance; the reading application loads the
// book's language each time it builds a book model.
//
// GUI thread only: info and hyphenate reuse static work vectors.
class KXTextHyphenator {
public:
    // Made empty (no language, no patterns) on first use.
    static KXTextHyphenator &instance();
    // Unloads and deletes the instance; the next instance() makes a new one.
    static void deleteInstance();

    virtual ~KXTextHyphenator();

    // Reads the patterns of a language unless that language was the last
    // asked for (even when it had none).
    virtual void load(const std::string &language) = 0;
    // Drops every pattern; the language stays.
    virtual void unload() = 0;
    virtual const std::string &language() const = 0;
    // The matching proper over codes[0 .. length - 1] (a word framed by
    // spaces): mask[i] is 1 where the patterns allow a break between
    // codes[i] and codes[i + 1], for i from 0 to length - 2.
    virtual void hyphenate(const KXUcs4Char *codes, unsigned char *mask, int length) = 0;

    // The break mask of a word of UTF-8 bytes: one byte per character and
    // one more; byte i is 1 when the word may be broken before its
    // character i. At least two characters stay on each side of a break,
    // and a non-letter (digit, punctuation) forbids the breaks next to it.
    std::vector<unsigned char> info(const char *utf8, std::size_t byteSize);
    std::vector<unsigned char> info(const std::string &word) {
        return info(word.data(), word.size());
    }

protected:
    KXTextHyphenator() = default;
    // The patterns changed: a mask given before no longer holds.
    void forgetLastWord();

private:
    static KXTextHyphenator *ourInstance;

    // The layout asks about a long word once for every line it fills: the
    // last word's mask is kept for the next question.
    std::string myLastWord;
    std::vector<unsigned char> myLastMask;
};

#endif // KXTEXTHYPHENATOR_H
