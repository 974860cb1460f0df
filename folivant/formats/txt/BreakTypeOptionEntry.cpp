#include "BreakTypeOptionEntry.h"

#include "KXIntegerOption.h"
#include "KXSimpleSpinOptionEntry.h"
#include "PlainTextFormatOptions.h"
#include "PlainTextInfoPage.h"

namespace {

const int INDENT_INDEX = 2;

const std::vector<std::string> &breakTypeNames() {
    static const std::vector<std::string> names = {"New Line", "Empty Line", "Line With Indent"};
    return names;
}

} // namespace

BreakTypeOptionEntry::BreakTypeOptionEntry(PlainTextInfoPage &page, KXIntegerOption &breakType)
    : myPage(page), myBreakType(breakType) {}

int BreakTypeOptionEntry::initialIndex() const {
    switch (myBreakType.value()) {
    case PlainTextFormatOptions::BREAK_AT_LINE_END:
        return 0;
    case PlainTextFormatOptions::BREAK_AT_EMPTY_LINE:
        return 1;
    default:
        return INDENT_INDEX;
    }
}

std::string BreakTypeOptionEntry::initialValue() const {
    return breakTypeNames()[initialIndex()];
}

std::vector<std::string> BreakTypeOptionEntry::values() const {
    return breakTypeNames();
}

void BreakTypeOptionEntry::onValueSelected(int index) {
    if (myPage.ignoredIndentEntry != nullptr) {
        myPage.ignoredIndentEntry->setVisible(index == INDENT_INDEX);
    }
}

void BreakTypeOptionEntry::onAccept(const std::string &value) {
    const std::vector<std::string> &names = breakTypeNames();
    if (value == names[0]) {
        myBreakType.setValue(PlainTextFormatOptions::BREAK_AT_LINE_END);
    } else if (value == names[1]) {
        myBreakType.setValue(PlainTextFormatOptions::BREAK_AT_EMPTY_LINE);
    } else if (value == names[INDENT_INDEX]) {
        myBreakType.setValue(PlainTextFormatOptions::BREAK_AT_EMPTY_LINE |
                             PlainTextFormatOptions::BREAK_AT_INDENT);
    }
}
