#include "KXTextLineSpaceOptionEntry.h"

#include <algorithm>

#include "KXIntegerOption.h"
#include "KXResource.h"
#include "KXTextStyleEntryTexts.h"

namespace {

using Texts = KXTextStyleEntryTexts;

std::vector<std::string> &spaceWithUnchanged() {
    static std::vector<std::string> list;
    return list;
}

std::vector<std::string> &spaceSteps() {
    static std::vector<std::string> list;
    return list;
}

} // namespace

KXTextLineSpaceOptionEntry::KXTextLineSpaceOptionEntry(KXIntegerOption &option,
                                                       const KXResource &resource,
                                                       bool withUnchanged)
    : myResource(resource), myOption(option), myWithUnchanged(withUnchanged) {
    if (spaceSteps().empty()) {
        spaceSteps() = Texts::lineSteps();
        spaceWithUnchanged().push_back(myResource["unchanged"].value());
        spaceWithUnchanged().insert(spaceWithUnchanged().end(), spaceSteps().begin(),
                                    spaceSteps().end());
    }
}

std::vector<std::string> KXTextLineSpaceOptionEntry::values() const {
    return myWithUnchanged ? spaceWithUnchanged() : spaceSteps();
}

std::string KXTextLineSpaceOptionEntry::initialValue() const {
    const int value = myOption.value();
    if (value == -1) {
        return spaceWithUnchanged().front();
    }
    const int step = std::min(std::max((value + 5) / 10 - 5, 0), Texts::STEP_COUNT - 1);
    return spaceSteps()[static_cast<std::size_t>(step)];
}

void KXTextLineSpaceOptionEntry::onAccept(const std::string &value) {
    if (value == spaceWithUnchanged().front()) {
        myOption.setValue(-1);
        return;
    }
    const int step = Texts::indexOf(spaceSteps(), value);
    if (step >= 0) {
        myOption.setValue(10 * (step + 5));
    }
}
