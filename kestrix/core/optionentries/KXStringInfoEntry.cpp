#include "KXStringInfoEntry.h"

#include "KXStringUtil.h"

KXStringInfoEntry::KXStringInfoEntry(const std::string &text) : myText(text) {
    setActive(false);
}

KXStringInfoEntry::KXStringInfoEntry(std::uint32_t number) {
    appendNumber(myText, number);
    setActive(false);
}

void KXStringInfoEntry::onAccept(const std::string &) {}
