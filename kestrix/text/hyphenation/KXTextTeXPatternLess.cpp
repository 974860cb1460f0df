/*
 * Decides the search order from symbols alone: values play no part, so "a1b" and "ab2" are
 * equivalent.
 */
#include "KXTextTeXPatternLess.h"

#include <algorithm>

#include "KXTextTeXPattern.h"

bool KXTextTeXPatternLess::operator()(const KXTextTeXPattern *first,
                                      const KXTextTeXPattern *second) const {
    const std::int32_t shorter = std::min(first->length(), second->length());
    const KXUcs4Char *a = first->symbols();
    const KXUcs4Char *b = second->symbols();
    for (std::int32_t k = 0; k < shorter; ++k) {
        if (a[k] != b[k]) {
            return a[k] < b[k];
        }
    }
    // "ab" comes before "abc"; equal lengths give false, as strict ordering needs.
    return first->length() < second->length();
}
