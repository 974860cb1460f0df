#include "KXTextOptionEntry.h"

void KXTextOptionEntry::onAccept(const char *value) {
    onAccept(value != nullptr ? std::string(value) : std::string());
}

bool KXTextOptionEntry::useOnValueEdited() const {
    return false;
}

void KXTextOptionEntry::onValueEdited(const std::string &) {}

void KXTextOptionEntry::onValueEdited(const char *value) {
    onValueEdited(value != nullptr ? std::string(value) : std::string());
}
