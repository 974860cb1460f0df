#ifndef KXSEARCHKEY_H
#define KXSEARCHKEY_H

#include <string>

// The pattern of a text search, prepared once and then asked for the next
// occurrence in the UTF-8 bytes of one text entry after another. Case is
// ignored byte by byte: each text byte may equal the byte at the same place
// of either the lower-case or the upper-case form of the pattern.
class KXSearchKey {
public:
    KXSearchKey(const std::string &pattern, bool ignoreCase);

    // The offset from text of the first occurrence that begins at start or
    // later (a negative start counts as 0), or -1 when there is none.
    int findIn(const char *text, int length, int start) const;

    // The byte length of every occurrence.
    int length() const { return static_cast<int>(myLowerPattern.size()); }
    bool ignoreCase() const { return myIgnoreCase; }
    const std::string &lowerPattern() const { return myLowerPattern; }
    const std::string &upperPattern() const { return myUpperPattern; }

private:
    bool matchesAt(const char *text) const;

    bool myIgnoreCase;
    std::string myLowerPattern;
    // Empty unless case is ignored. A few characters change their UTF-8
    // length with their case, so this can be shorter than the lower form.
    std::string myUpperPattern;
};

#endif // KXSEARCHKEY_H
