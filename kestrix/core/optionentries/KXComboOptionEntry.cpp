#include "KXComboOptionEntry.h"

namespace {

std::string textOf(const char *value) {
    return value != nullptr ? std::string(value) : std::string();
}

} // namespace

void KXComboOptionEntry::onValueSelected(int) {}

bool KXComboOptionEntry::useOnValueEdited() const {
    return false;
}

void KXComboOptionEntry::onValueEdited(const std::string &) {}

void KXComboOptionEntry::onValueEdited(const char *value) {
    onValueEdited(textOf(value));
}

void KXComboOptionEntry::onAccept(const char *value) {
    onAccept(textOf(value));
}

void KXComboOptionEntry::onStringValueSelected(const std::string &value) {
    const std::vector<std::string> list = values();
    for (std::size_t index = 0; index < list.size(); ++index) {
        if (list[index] == value) {
            onValueSelected(static_cast<int>(index));
            return;
        }
    }
}

void KXComboOptionEntry::onStringValueSelected(const char *value) {
    onStringValueSelected(textOf(value));
}
