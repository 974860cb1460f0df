#ifndef KXTEXTPARAGRAPHITERATOR_H
#define KXTEXTPARAGRAPHITERATOR_H

#include <cstdint>

#include "KXSharedPtr.h"
#include "KXTextParagraphEntry.h"

class KXTextParagraph;

// Walks the records of one paragraph, across row ends. Use:
//   if (it.count() != 0) do { ...it.code(), it.entry()... it.next(); }
//   while (it.index() != it.count());
// Copies nothing; a record is decoded only when entry() is asked.
class KXTextParagraphIterator {
public:
    explicit KXTextParagraphIterator(const KXTextParagraph &paragraph);

    void next();
    // The decoded current record; empty for an unknown code.
    KXSharedPtr<KXTextParagraphEntry> entry();

    // The current record's code (KXTextParagraphEntry::Code) and bytes.
    unsigned char code() const { return *myCurrent; }
    const unsigned char *current() const { return myCurrent; }
    std::uint32_t index() const { return myIndex; }
    std::uint32_t count() const { return myCount; }
    bool atEnd() const { return myIndex >= myCount; }

private:
    const unsigned char *myCurrent;
    std::uint32_t myIndex = 0;
    std::uint32_t myCount;
    KXSharedPtr<KXTextParagraphEntry> myEntry;
};

#endif // KXTEXTPARAGRAPHITERATOR_H
