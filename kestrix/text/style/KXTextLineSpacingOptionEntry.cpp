#include "KXTextLineSpacingOptionEntry.h"

#include "KXDoubleOption.h"
#include "KXResource.h"
#include "KXTextStyleEntryTexts.h"

namespace {

using Texts = KXTextStyleEntryTexts;

// Copies of their own, apart from the line-space entry's lists.
std::vector<std::string> &withUnchangedList() {
    static std::vector<std::string> list;
    return list;
}

std::vector<std::string> &stepList() {
    static std::vector<std::string> list;
    return list;
}

} // namespace

KXTextLineSpacingOptionEntry::KXTextLineSpacingOptionEntry(KXDoubleOption &option,
                                                           const KXResource &resource,
                                                           bool withUnchanged)
    : myResource(resource), myOption(option), myWithUnchanged(withUnchanged) {
    if (stepList().empty()) {
        stepList() = Texts::lineSteps();
        withUnchangedList().push_back(myResource["unchanged"].value());
        withUnchangedList().insert(withUnchangedList().end(), stepList().begin(), stepList().end());
    }
}

std::vector<std::string> KXTextLineSpacingOptionEntry::values() const {
    return myWithUnchanged ? withUnchangedList() : stepList();
}

std::string KXTextLineSpacingOptionEntry::initialValue() const {
    const int tenths = static_cast<int>(myOption.value() * 10 + 0.5);
    if (tenths == 0) {
        return withUnchangedList().front();
    }
    for (int step = 0; step < Texts::STEP_COUNT - 1; ++step) {
        if (tenths <= step + 5) {
            return stepList()[static_cast<std::size_t>(step)];
        }
    }
    return stepList().back();
}

void KXTextLineSpacingOptionEntry::onAccept(const std::string &value) {
    if (value == withUnchangedList().front()) {
        myOption.setValue(0.0);
        return;
    }
    const int step = Texts::indexOf(stepList(), value);
    if (step >= 0) {
        myOption.setValue((step + 5) / 10.0);
    }
}
