#ifndef KXTEXTENTRY_H
#define KXTEXTENTRY_H

#include <cstdint>

#include "KXEntryBytes.h"
#include "KXTextParagraphEntry.h"

// A text record seen in place: nothing is copied, so the entry must not
// outlive its model.
class KXTextEntry : public KXTextParagraphEntry {
public:
    // lengthField: the record's start + 1.
    explicit KXTextEntry(const unsigned char *lengthField) : myLengthField(lengthField) {}

    std::uint32_t byteLength() const { return KXEntryBytes::readUInt32(myLengthField); }
    const char *data() const { return reinterpret_cast<const char *>(myLengthField + 4); }

private:
    const unsigned char *myLengthField;
};

#endif // KXTEXTENTRY_H
