/*
 * Sorts the collection's encodings by set and offers the visible names of one set at a time. The
 * constructor fills the maps; values() and initialValue() read them for the set named in
 * myInitialSetName, and a pick is remembered per set. On acceptance the visible name is turned
 * back into the encoding's own name and passed to onAcceptValue, unless it would change nothing.
 */
#include "AbstractEncodingEntry.h"

#include "BookRecord.h"
#include "KXEncodingCollection.h"
#include "KXEncodingConverterInfo.h"
#include "KXEncodingSet.h"

namespace {

const std::vector<std::string> &abstractEncodingEntryAutoList() {
    static const std::vector<std::string> list{BookRecord::AutoEncoding};
    return list;
}

} // namespace

AbstractEncodingEntry::AbstractEncodingEntry(const std::string &currentValue)
    : myCurrentValue(currentValue) {
    // Auto becomes the sole value of a set of its own, and the collection is not read, so
    // mySetNames stays empty.
    if (currentValue == BookRecord::AutoEncoding) {
        myInitialSetName = BookRecord::AutoEncoding;
        myInitialValueBySet[BookRecord::AutoEncoding] = BookRecord::AutoEncoding;
        setActive(false);
        return;
    }
    KXEncodingCollection &collection = KXEncodingCollection::Instance();
    const KXSharedPtr<KXEncodingConverterInfo> current =
        currentValue.empty() ? KXSharedPtr<KXEncodingConverterInfo>()
                             : collection.info(currentValue);
    for (const KXSharedPtr<KXEncodingSet> &set : collection.sets()) {
        mySetNames.push_back(set->name());
        std::vector<std::string> &list = myValuesBySet[set->name()];
        for (const KXSharedPtr<KXEncodingConverterInfo> &info : set->infos()) {
            // An encoding listed in several sets leaves the last of them as the initial set.
            if (!current.isNull() && (info == current || info->name() == current->name())) {
                myInitialSetName = set->name();
                myInitialValueBySet[set->name()] = info->visibleName();
                myIsKnown = true;
            }
            list.push_back(info->visibleName());
            myEncodingByVisibleName[info->visibleName()] = info->name();
        }
    }
    // An empty or unknown name starts at the first set, with myIsKnown still false so that
    // onAccept can tell this default from a real match.
    if (myInitialSetName.empty() && !mySetNames.empty()) {
        myInitialSetName = mySetNames.front();
    }
}

std::string AbstractEncodingEntry::initialValue() const {
    std::string &value = myInitialValueBySet[myInitialSetName];
    // A set without a remembered value starts at its first encoding, which is then stored for
    // later calls.
    if (value.empty()) {
        const std::vector<std::string> &list = myValuesBySet[myInitialSetName];
        if (!list.empty()) {
            value = list.front();
        }
    }
    return value;
}

std::vector<std::string> AbstractEncodingEntry::values() const {
    if (initialValue() == BookRecord::AutoEncoding) {
        return abstractEncodingEntryAutoList();
    }
    return myValuesBySet[myInitialSetName];
}

void AbstractEncodingEntry::onValueSelected(int index) {
    const std::vector<std::string> list = values();
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        return;
    }
    myInitialValueBySet[myInitialSetName] = list[static_cast<std::size_t>(index)];
    myIsChanged = true;
}

bool AbstractEncodingEntry::isInForce(const std::string &encodingName) const {
    if (encodingName == myCurrentValue) {
        return true;
    }
    if (!myIsKnown) {
        return false;
    }
    // Two different names count as the same encoding when the collection returns the same info
    // object for both.
    KXEncodingCollection &collection = KXEncodingCollection::Instance();
    const KXSharedPtr<KXEncodingConverterInfo> chosen = collection.info(encodingName);
    const KXSharedPtr<KXEncodingConverterInfo> current = collection.info(myCurrentValue);
    return !chosen.isNull() && chosen == current;
}

void AbstractEncodingEntry::onAccept(const std::string &value) {
    if (initialValue() == BookRecord::AutoEncoding) {
        return;
    }
    // A name the collection does not know stays until the user picks.
    if (!myIsKnown && !myIsChanged) {
        return;
    }
    // Text that is not one of the visible names is ignored.
    const auto it = myEncodingByVisibleName.find(value);
    if (it == myEncodingByVisibleName.end() || isInForce(it->second)) {
        return;
    }
    onAcceptValue(it->second);
}
