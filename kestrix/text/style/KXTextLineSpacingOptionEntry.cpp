#include "KXTextLineSpacingOptionEntry.h"

#include "KXDoubleOption.h"
#include "KXResource.h"
#include "KXTextStyleEntryTexts.h"

namespace {

using Texts = KXTextStyleEntryTexts;

// Copies of their own, apart from the line-space entry's lists.
std::vector<std::string> &spacingWithUnchanged() {
    static std::vector<std::string> list;
    return list;
}

std::vector<std::string> &spacingSteps() {
    static std::vector<std::string> list;
    return list;
}

} // namespace

KXTextLineSpacingOptionEntry::KXTextLineSpacingOptionEntry(KXDoubleOption &option,
                                                           const KXResource &resource,
                                                           bool withUnchanged)
    : myResource(resource), myOption(option), myWithUnchanged(withUnchanged) {
    if (spacingSteps().empty()) {
        spacingSteps() = Texts::lineSteps();
        spacingWithUnchanged().push_back(myResource["unchanged"].value());
        spacingWithUnchanged().insert(spacingWithUnchanged().end(), spacingSteps().begin(),
                                      spacingSteps().end());
    }
}

std::vector<std::string> KXTextLineSpacingOptionEntry::values() const {
    return myWithUnchanged ? spacingWithUnchanged() : spacingSteps();
}

std::string KXTextLineSpacingOptionEntry::initialValue() const {
    const int tenths = static_cast<int>(myOption.value() * 10 + 0.5);
    if (tenths == 0) {
        return spacingWithUnchanged().front();
    }
    for (int step = 0; step < Texts::STEP_COUNT - 1; ++step) {
        if (tenths <= step + 5) {
            return spacingSteps()[static_cast<std::size_t>(step)];
        }
    }
    return spacingSteps().back();
}

void KXTextLineSpacingOptionEntry::onAccept(const std::string &value) {
    if (value == spacingWithUnchanged().front()) {
        myOption.setValue(0.0);
        return;
    }
    const int step = Texts::indexOf(spacingSteps(), value);
    if (step >= 0) {
        myOption.setValue((step + 5) / 10.0);
    }
}
