#ifndef KXTEXTSTYLEDECORATION_H
#define KXTEXTSTYLEDECORATION_H

#include <string>

#include "KXBoolean3Option.h"
#include "KXIntegerOption.h"
#include "KXIntegerRangeOption.h"
#include "KXSharedPtr.h"
#include "KXStringOption.h"

class KXTextStyle;

// The user-adjustable look of one text kind, laid over whatever style
// surrounds the text. Every value but the colour name is an option of group
// "Style" named after the decoration, so the options dialog can change it.
// This one changes only the font, the vertical shift and hyphenation.
class KXTextStyleDecoration {
public:
    // Three-states: 0 false, 1 true, 2 unset (take the base's answer).
    KXTextStyleDecoration(const std::string &name, int fontSizeDelta, int bold, int italic,
                          int verticalShift, int allowHyphenations);
    virtual ~KXTextStyleDecoration();
    KXTextStyleDecoration(const KXTextStyleDecoration &) = delete;
    KXTextStyleDecoration &operator=(const KXTextStyleDecoration &) = delete;

    virtual bool isFullDecoration() const;
    // A new style over the base, keeping a plain reference to this
    // decoration: it must go before the decoration does.
    virtual KXSharedPtr<KXTextStyle>
    createDecoratedStyle(const KXSharedPtr<KXTextStyle> &base) const;

    const std::string &name() const { return myName; }
    const std::string &colorName() const { return myColorName; }
    void setColorName(const std::string &colorName) { myColorName = colorName; }

    KXStringOption fontFamilyOption;
    KXIntegerRangeOption fontSizeDeltaOption;
    KXBoolean3Option boldOption;
    KXBoolean3Option italicOption;
    KXIntegerOption verticalShiftOption;
    KXBoolean3Option allowHyphenationsOption;

private:
    const std::string myName;
    std::string myColorName;
};

#endif // KXTEXTSTYLEDECORATION_H
