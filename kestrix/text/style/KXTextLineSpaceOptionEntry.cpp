#include "KXTextLineSpaceOptionEntry.h"

#include <algorithm>

#include "KXIntegerOption.h"
#include "KXResource.h"
#include "KXTextStyleEntryTexts.h"

namespace {

using Texts = KXTextStyleEntryTexts;

std::vector<std::string> &withUnchangedList() {
    static std::vector<std::string> list;
    return list;
}

std::vector<std::string> &stepList() {
    static std::vector<std::string> list;
    return list;
}

} // namespace

KXTextLineSpaceOptionEntry::KXTextLineSpaceOptionEntry(KXIntegerOption &option,
                                                       const KXResource &resource,
                                                       bool withUnchanged)
    : myResource(resource), myOption(option), myWithUnchanged(withUnchanged) {
    if (stepList().empty()) {
        stepList() = Texts::lineSteps();
        withUnchangedList().push_back(myResource["unchanged"].value());
        withUnchangedList().insert(withUnchangedList().end(), stepList().begin(), stepList().end());
    }
}

std::vector<std::string> KXTextLineSpaceOptionEntry::values() const {
    return myWithUnchanged ? withUnchangedList() : stepList();
}

std::string KXTextLineSpaceOptionEntry::initialValue() const {
    const int value = myOption.value();
    if (value == -1) {
        return withUnchangedList().front();
    }
    const int step = std::min(std::max((value + 5) / 10 - 5, 0), Texts::STEP_COUNT - 1);
    return stepList()[static_cast<std::size_t>(step)];
}

void KXTextLineSpaceOptionEntry::onAccept(const std::string &value) {
    if (value == withUnchangedList().front()) {
        myOption.setValue(-1);
        return;
    }
    const int step = Texts::indexOf(stepList(), value);
    if (step >= 0) {
        myOption.setValue(10 * (step + 5));
    }
}
