/*
 * Prepares both case forms of a pattern once, then tries them byte by byte at each offset of a
 * text.
 */
#include "KXSearchKey.h"

#include <algorithm>

#include "KXUnicodeUtil.h"

KXSearchKey::KXSearchKey(const std::string &pattern, bool ignoreCase)
    : myIgnoreCase(ignoreCase), myLowerPattern(ignoreCase ? stringToLowerCase(pattern) : pattern),
      myUpperPattern(ignoreCase ? stringToUpperCase(pattern) : std::string()) {}

// Reads up to length() bytes with no check of its own; the caller must make sure that many follow
// text.
bool KXSearchKey::matchesAt(const char *text) const {
    const std::size_t n = myLowerPattern.size();
    for (std::size_t k = 0; k < n; ++k) {
        if (text[k] == myLowerPattern[k]) {
            continue;
        }
        // Past the end of a shorter upper form only the lower form counts.
        if (myIgnoreCase && k < myUpperPattern.size() && text[k] == myUpperPattern[k]) {
            continue;
        }
        return false;
    }
    return true;
}

int KXSearchKey::findIn(const char *text, int length, int start) const {
    const int n = this->length();
    const int first = std::max(start, 0);
    if (text == nullptr && length > 0) {
        return -1;
    }
    // The last start tried is length - n, which keeps matchesAt() inside the text; a text shorter
    // than the pattern gives a negative bound and no pass.
    for (int i = first; i <= length - n; ++i) {
        if (matchesAt(text + i)) {
            return i;
        }
    }
    return -1;
}
