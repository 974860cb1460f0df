/*
 * Sums a paragraph's text bytes by walking its records; with no entries the result is 0.
 */
#include "KXTextParagraph.h"

#include "KXTextEntry.h"
#include "KXTextParagraphIterator.h"

KXTextParagraph::~KXTextParagraph() = default;

int KXTextParagraph::kind() const {
    return TEXT_PARAGRAPH;
}

std::uint32_t KXTextParagraph::textLength() const {
    std::uint32_t length = 0;
    KXTextParagraphIterator it(*this);
    for (; !it.atEnd(); it.next()) {
        if (it.code() == KXTextParagraphEntry::TEXT_ENTRY) {
            // Reads the stored byte count, so no record is decoded.
            length += KXEntryBytes::readUInt32(it.current() + 1);
        }
    }
    return length;
}
