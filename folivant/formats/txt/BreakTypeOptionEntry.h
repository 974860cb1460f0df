#ifndef BREAKTYPEOPTIONENTRY_H
#define BREAKTYPEOPTIONENTRY_H

#include <string>
#include <vector>

#include "KXComboOptionEntry.h"

class KXIntegerOption;
class PlainTextInfoPage;

// How a plain text's lines become paragraphs, as one of three choices; the
// indentation entry of the page is shown only for "Line With Indent".
class BreakTypeOptionEntry : public KXComboOptionEntry {
public:
    // Both must outlive the entry.
    BreakTypeOptionEntry(PlainTextInfoPage &page, KXIntegerOption &breakType);

    // 1 gives 0, 2 gives 1, every other stored value 2: combinations the
    // detector stores (3 and 6) show as "Line With Indent".
    int initialIndex() const;

    std::string initialValue() const override;
    std::vector<std::string> values() const override;
    void onValueSelected(int index) override;
    // "New Line" stores 1, "Empty Line" 2, "Line With Indent" 6; any other
    // text changes nothing.
    void onAccept(const std::string &value) override;

private:
    PlainTextInfoPage &myPage;
    KXIntegerOption &myBreakType;
};

#endif // BREAKTYPEOPTIONENTRY_H
