#ifndef KXCHARSEQUENCE_H
#define KXCHARSEQUENCE_H

#include <string>

// A counted byte sequence: the key of the character-sequence statistics of
// language and encoding detection. Its text form is one "0x" and two
// lower-case hexadecimal digits per byte, groups separated by one blank
// ("0x41 0x62" for "Ab"). Ordering is left to the users (count first, then
// the bytes as unsigned values).
class KXCharSequence {
public:
    // Reads the text form; only the two digits of each five-character group
    // are examined, and they are expected in lower case.
    static KXCharSequence fromHexString(const std::string &text);

    KXCharSequence() = default;
    // Copies length bytes; a length of 0 or less gives an empty sequence.
    KXCharSequence(const char *bytes, int length);
    KXCharSequence(const KXCharSequence &other);
    KXCharSequence &operator=(const KXCharSequence &other);
    ~KXCharSequence();

    int size() const { return mySize; }
    // Null when the sequence is empty.
    const char *data() const { return myBytes; }

    std::string toHexString() const;

private:
    int mySize = 0;
    char *myBytes = nullptr;
};

#endif // KXCHARSEQUENCE_H
