/*
 * Translates between an alignment code and the text a combo box shows for it. The shown list may
 * leave out the unchanged text, but reading and storing both go through the full list, whose order
 * must therefore match the codes.
 */
#include "KXTextAlignmentOptionEntry.h"

#include "KXIntegerOption.h"
#include "KXTextStyleEntryTexts.h"

using Texts = KXTextStyleEntryTexts;

KXTextAlignmentOptionEntry::KXTextAlignmentOptionEntry(KXIntegerOption &option,
                                                       const KXResource &resource,
                                                       bool withUnchanged)
    : myResource(resource), myOption(option), myWithUnchanged(withUnchanged) {}

std::vector<std::string> KXTextAlignmentOptionEntry::values() const {
    return myWithUnchanged ? Texts::fullAlignmentList(myResource)
                           : Texts::shortAlignmentList(myResource);
}

// Line start (5) has no text of its own: it shows as unchanged.
std::string KXTextAlignmentOptionEntry::initialValue() const {
    const std::vector<std::string> &list = Texts::fullAlignmentList(myResource);
    const int value = myOption.value();
    // Also catches a stored number that is no code at all, so the index below stays in range; the
    // full list must not be empty.
    if (value < 0 || value >= static_cast<int>(list.size())) {
        return list.front();
    }
    return list[static_cast<std::size_t>(value)];
}

// Codes are positions in the full list, whichever list was shown.
void KXTextAlignmentOptionEntry::onAccept(const std::string &value) {
    // Left is stored as 1 even when the short list, which has no unchanged text before it, was
    // shown.
    const int index = Texts::indexOf(Texts::fullAlignmentList(myResource), value);
    // A text that is not in the list leaves the option as it was.
    if (index >= 0) {
        myOption.setValue(index);
    }
}
