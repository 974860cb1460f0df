/*
 * Offers the integer rotation option as strings for a combo box and writes back an accepted string
 * only when it is in the list.
 */
#include "RotationAngleEntry.h"

namespace {

const char *const RotationAngleEntryValues[] = {"90", "180", "270", "-1"};

} // namespace

std::string RotationAngleEntry::initialValue() const {
    return std::to_string(myOption.value());
}

std::vector<std::string> RotationAngleEntry::values() const {
    return std::vector<std::string>(std::begin(RotationAngleEntryValues),
                                    std::end(RotationAngleEntryValues));
}

void RotationAngleEntry::onAccept(const std::string &value) {
    for (const char *known : RotationAngleEntryValues) {
        // Only listed strings reach std::stoi, so it cannot throw here.
        if (value == known) {
            myOption.setValue(std::stoi(value));
            return;
        }
    }
}
