#ifndef KXTEXTTEXPATTERNLESS_H
#define KXTEXTTEXPATTERNLESS_H

#include <algorithm>
#include <cstdint>

#include "KXTextTeXPattern.h"

// Orders patterns by their symbols as unsigned codes, the first difference
// deciding; a pattern that is a prefix of another comes first. Inline: the
// hyphenator compares a word's keys with the patterns tens of thousands of
// times a page, and a call costs as much as the compare itself.
struct KXTextTeXPatternLess {
    bool operator()(const KXTextTeXPattern *first, const KXTextTeXPattern *second) const {
        const std::int32_t shorter = std::min(first->length(), second->length());
        const KXUcs4Char *a = first->symbols();
        const KXUcs4Char *b = second->symbols();
        for (std::int32_t k = 0; k < shorter; ++k) {
            if (a[k] != b[k]) {
                return a[k] < b[k];
            }
        }
        return first->length() < second->length();
    }
};

#endif // KXTEXTTEXPATTERNLESS_H
