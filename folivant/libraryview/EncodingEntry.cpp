/*
 * Starts the encoding choice from a string option and writes the accepted name back to that
 * option, which must outlive the entry.
 */
#include "EncodingEntry.h"

#include "KXStringOption.h"

EncodingEntry::EncodingEntry(KXStringOption &option)
    : AbstractEncodingEntry(option.value()), myOption(option) {}

void EncodingEntry::onAcceptValue(const std::string &encodingName) {
    myOption.setValue(encodingName);
}
