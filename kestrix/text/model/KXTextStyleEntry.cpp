/*
 * Fills style entries, resolves their lengths to pixels, and converts them to and from records.
 * Setters for lengths, alignment, magnification and family raise a mask bit; font modifiers keep a
 * support byte of their own instead. recordSize(), writeRecord() and fromRecord() share one layout
 * and must change together.
 */
#include "KXTextStyleEntry.h"

#include <cstring>

#include "KXEntryBytes.h"

void KXTextStyleEntry::setLength(Length length, std::int16_t size, int unit) {
    myLengths[length].size = size;
    myLengths[length].unit = unit;
    myMask |= 1u << length;
}

std::int16_t KXTextStyleEntry::length(int length, const KXTextStyleMetrics &metrics) const {
    const std::int32_t size = myLengths[length].size;
    switch (myLengths[length].unit) {
    case SIZE_UNIT_EM_100:
        // Adding 50 before dividing rounds a positive result to the nearest pixel: 150 at font
        // size 21 gives 3200 / 100 = 32.
        return static_cast<std::int16_t>((size * metrics.fontSize + 50) / 100);
    case SIZE_UNIT_EX_100:
        return static_cast<std::int16_t>((size * metrics.xHeight + 50) / 100);
    case SIZE_UNIT_PERCENT:
        // Spaces are vertical, so their percentages go by the height; the indents go by the width.
        if (length == LENGTH_SPACE_BEFORE || length == LENGTH_SPACE_AFTER) {
            return static_cast<std::int16_t>((size * metrics.fullHeight + 50) / 100);
        }
        return static_cast<std::int16_t>((size * metrics.fullWidth + 50) / 100);
    // Pixels, and any unit not listed above, are taken as they are.
    default:
        return static_cast<std::int16_t>(size);
    }
}

void KXTextStyleEntry::setAlignmentType(int alignment) {
    myAlignmentType = alignment;
    myMask |= 1u << ALIGNMENT_TYPE;
}

void KXTextStyleEntry::setFontModifier(FontModifier modifier, bool on) {
    // Supported means the entry has a say, even when it says off: bold on, then italic off, leaves
    // supported 3 and modifiers 1.
    mySupportedFontModifiers |= modifier;
    if (on) {
        myFontModifiers |= modifier;
    } else {
        myFontModifiers &= static_cast<unsigned char>(~modifier);
    }
}

void KXTextStyleEntry::setFontSizeMagnification(signed char magnification) {
    myFontSizeMagnification = magnification;
    myMask |= 1u << FONT_SIZE_MAGNIFICATION;
}

void KXTextStyleEntry::setFontFamily(const std::string &family) {
    myFontFamily = family;
    myMask |= 1u << FONT_FAMILY;
}

std::size_t KXTextStyleEntry::recordSize() const {
    // The extra byte is the terminator: a five-letter family gives 24 + 5 + 1 = 30.
    return isFeatureSupported(FONT_FAMILY)
               ? FIXED_RECORD_SIZE + KXEntryBytes::terminatedLength(myFontFamily) + 1
               : FIXED_RECORD_SIZE;
}

// The caller must provide at least recordSize() bytes.
void KXTextStyleEntry::writeRecord(unsigned char *record) const {
    record[0] = STYLE_ENTRY;
    KXEntryBytes::writeUInt32(record + 1, myMask);
    unsigned char *at = record + 5;
    // Five lengths of three bytes each fill bytes 5 to 19, so the fixed fields below start at 20.
    for (const LengthValue &value : myLengths) {
        at[0] = static_cast<unsigned char>(value.unit);
        KXEntryBytes::writeInt16(at + 1, value.size);
        at += 3;
    }
    record[20] = mySupportedFontModifiers;
    record[21] = myFontModifiers;
    // One byte is kept, so only alignments from 0 to 255 come back unchanged.
    record[22] = static_cast<unsigned char>(myAlignmentType);
    record[23] = static_cast<unsigned char>(myFontSizeMagnification);
    if (isFeatureSupported(FONT_FAMILY)) {
        const std::size_t familyLength = KXEntryBytes::terminatedLength(myFontFamily);
        std::memcpy(record + 24, myFontFamily.data(), familyLength);
        record[24 + familyLength] = 0;
    }
}

// Returns a new entry that the caller owns.
KXTextStyleEntry *KXTextStyleEntry::fromRecord(const unsigned char *record) {
    KXTextStyleEntry *entry = new KXTextStyleEntry();
    entry->myMask = KXEntryBytes::readUInt32(record + 1);
    const unsigned char *at = record + 5;
    for (LengthValue &value : entry->myLengths) {
        value.unit = at[0];
        value.size = KXEntryBytes::readInt16(at + 1);
        at += 3;
    }
    entry->mySupportedFontModifiers = record[20];
    entry->myFontModifiers = record[21];
    entry->myAlignmentType = record[22];
    entry->myFontSizeMagnification = static_cast<signed char>(record[23]);
    // Without this bit the record ends at byte 24, and what follows belongs to something else.
    if (entry->isFeatureSupported(FONT_FAMILY)) {
        entry->myFontFamily = reinterpret_cast<const char *>(record + 24);
    }
    return entry;
}
