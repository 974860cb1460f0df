/*
 * Passes the choice of an encoding set on to the encoding entry, whose fields hold all the state.
 */
#include "EncodingSetEntry.h"

#include "AbstractEncodingEntry.h"

std::string EncodingSetEntry::initialValue() const {
    return myEncodingEntry.myInitialSetName;
}

std::vector<std::string> EncodingSetEntry::values() const {
    return myEncodingEntry.mySetNames;
}

void EncodingSetEntry::onValueSelected(int index) {
    const std::vector<std::string> &names = myEncodingEntry.mySetNames;
    if (index < 0 || static_cast<std::size_t>(index) >= names.size()) {
        return;
    }
    // The new set name must be stored before resetView(), so that the refreshed entry can work
    // from it.
    myEncodingEntry.myInitialSetName = names[static_cast<std::size_t>(index)];
    myEncodingEntry.myIsChanged = true;
    myEncodingEntry.resetView();
}
