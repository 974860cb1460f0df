/*
 * Steps through a paragraph's packed records and decodes the current one on request. The position
 * is a raw pointer plus an index; the index alone decides when the walk ends. Stepping and
 * decoding each know the record layouts, so a change to a layout must be made in both, and in
 * whatever writes the records.
 */
#include "KXTextParagraphIterator.h"

#include <cstring>
#include <string>

#include "ImageEntry.h"
#include "KXEntryBytes.h"
#include "KXRowAllocator.h"
#include "KXTextControlEntryPool.h"
#include "KXTextEntry.h"
#include "KXTextFixedHSpaceEntry.h"
#include "KXTextHyperlinkControlEntry.h"
#include "KXTextParagraph.h"
#include "KXTextStyleEntry.h"
#include "ResetBidiEntry.h"

namespace {

// Returns the byte after a zero-terminated string; an empty string still takes one byte.
const unsigned char *pastString(const unsigned char *at) {
    return at + std::strlen(reinterpret_cast<const char *>(at)) + 1;
}

} // namespace

KXTextParagraphIterator::KXTextParagraphIterator(const KXTextParagraph &paragraph)
    : myCurrent(paragraph.firstEntry()), myCount(paragraph.entryCount()) {}

void KXTextParagraphIterator::next() {
    ++myIndex;
    myEntry.reset();
    // After the last record the pointer stays where it is, so nothing beyond that record is read.
    // The code still reads as the last record's, so loops must test the index.
    if (myIndex >= myCount) {
        return;
    }
    switch (*myCurrent) {
    case KXTextParagraphEntry::TEXT_ENTRY:
        // One code byte, four length bytes, then the text: a length of 10 moves 15 bytes.
        myCurrent += 5 + KXEntryBytes::readUInt32(myCurrent + 1);
        break;
    case KXTextParagraphEntry::IMAGE_ENTRY:
        // The id starts after the code, a four-byte and a two-byte number.
        myCurrent = pastString(myCurrent + 7);
        break;
    case KXTextParagraphEntry::CONTROL_ENTRY:
        myCurrent += 2;
        break;
    case KXTextParagraphEntry::HYPERLINK_CONTROL_ENTRY:
        myCurrent = pastString(pastString(myCurrent + 2));
        break;
    case KXTextParagraphEntry::STYLE_ENTRY: {
        // The mask must be read before the pointer moves off the record.
        const std::uint32_t mask = KXEntryBytes::readUInt32(myCurrent + 1);
        myCurrent += KXTextStyleEntry::FIXED_RECORD_SIZE;
        if ((mask & (1u << KXTextStyleEntry::FONT_FAMILY)) != 0) {
            myCurrent = pastString(myCurrent);
        }
        break;
    }
    case KXTextParagraphEntry::FIXED_HSPACE_ENTRY:
        myCurrent += 2;
        break;
    case KXTextParagraphEntry::RESET_BIDI_ENTRY:
        myCurrent += 1;
        break;
    default:
        break;
    }
    // A zero where a code should stand ends the row, and the walk goes on in the next one.
    if (*myCurrent == 0) {
        myCurrent = KXRowAllocator::nextRow(myCurrent);
    }
}

KXSharedPtr<KXTextParagraphEntry> KXTextParagraphIterator::entry() {
    // Repeated calls on one record return the same object until next() drops it.
    if (!myEntry.isNull()) {
        return myEntry;
    }
    const unsigned char *record = myCurrent;
    switch (*record) {
    case KXTextParagraphEntry::TEXT_ENTRY:
        myEntry = KXSharedPtr<KXTextParagraphEntry>(new KXTextEntry(record + 1));
        break;
    case KXTextParagraphEntry::IMAGE_ENTRY: {
        const char *id = reinterpret_cast<const char *>(record + 7);
        myEntry = KXSharedPtr<KXTextParagraphEntry>(new ImageEntry(
            id, KXEntryBytes::readUInt32(record + 1), KXEntryBytes::readInt16(record + 5)));
        break;
    }
    case KXTextParagraphEntry::CONTROL_ENTRY:
        // The lowest bit is the flag and the upper seven the kind: a byte of 7 gives kind 3 and
        // true.
        myEntry = KXTextControlEntryPool::pool().controlEntry(record[1] >> 1, (record[1] & 1) != 0);
        break;
    case KXTextParagraphEntry::HYPERLINK_CONTROL_ENTRY: {
        const unsigned char *label = record + 2;
        const unsigned char *type = pastString(label);
        myEntry = KXSharedPtr<KXTextParagraphEntry>(
            new KXTextHyperlinkControlEntry(record[1], reinterpret_cast<const char *>(label),
                                            reinterpret_cast<const char *>(type)));
        break;
    }
    case KXTextParagraphEntry::STYLE_ENTRY:
        myEntry = KXSharedPtr<KXTextParagraphEntry>(KXTextStyleEntry::fromRecord(record));
        break;
    case KXTextParagraphEntry::FIXED_HSPACE_ENTRY:
        myEntry = KXSharedPtr<KXTextParagraphEntry>(new KXTextFixedHSpaceEntry(record[1]));
        break;
    case KXTextParagraphEntry::RESET_BIDI_ENTRY:
        myEntry = ResetBidiEntry::shared();
        break;
    default:
        break;
    }
    return myEntry;
}
