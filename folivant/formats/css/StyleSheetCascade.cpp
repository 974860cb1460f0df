#include "StyleSheetCascade.h"

void StyleSheetCascade::clear() {
    myEntries.clear();
    myMerged.clear();
    myLastSheet = nullptr;
    myRepeatedRules = 0;
}

bool StyleSheetCascade::changesStyle(const KXTextStyleEntry &entry) {
    return entry.mask() != 0 || entry.supportedFontModifiers() != 0;
}

void StyleSheetCascade::overlay(KXTextStyleEntry &into, const KXTextStyleEntry &over) {
    for (int i = 0; i < KXTextStyleEntry::NUMBER_OF_LENGTHS; ++i) {
        const auto length = static_cast<KXTextStyleEntry::Length>(i);
        if (over.lengthSupported(length)) {
            into.setLength(length, over.lengthSize(length), over.lengthUnit(length));
        }
    }
    if (over.isFeatureSupported(KXTextStyleEntry::ALIGNMENT_TYPE)) {
        into.setAlignmentType(over.alignmentType());
    }
    if (over.isFeatureSupported(KXTextStyleEntry::FONT_SIZE_MAGNIFICATION)) {
        into.setFontSizeMagnification(over.fontSizeMagnification());
    }
    if (over.isFeatureSupported(KXTextStyleEntry::FONT_FAMILY)) {
        into.setFontFamily(over.fontFamily());
    }
    for (KXTextStyleEntry::FontModifier modifier :
         {KXTextStyleEntry::FONT_MODIFIER_BOLD, KXTextStyleEntry::FONT_MODIFIER_ITALIC,
          KXTextStyleEntry::FONT_MODIFIER_SMALLCAPS}) {
        if ((over.supportedFontModifiers() & modifier) != 0) {
            into.setFontModifier(modifier, (over.fontModifiers() & modifier) != 0);
        }
    }
}

// Laying a sheet over itself changes nothing, so one met again right after
// itself (a sheet linked twice in a row, the same style element repeated)
// costs nothing.
void StyleSheetCascade::addSheet(const StyleSheetTable &sheet) {
    if (&sheet == myLastSheet) {
        return;
    }
    if (!myMerged.insert(&sheet).second) {
        if (myRepeatedRules + sheet.styles().size() > RepeatedRulesBudget) {
            return;
        }
        myRepeatedRules += sheet.styles().size();
    }
    myLastSheet = &sheet;
    for (const auto &rule : sheet.styles()) {
        if (!changesStyle(*rule.second)) {
            continue;
        }
        KXSharedPtr<KXTextStyleEntry> &merged = myEntries[rule.first];
        // A merged entry handed out may sit on a reader's style stack: a
        // later sheet makes a new one.
        KXSharedPtr<KXTextStyleEntry> next(merged.isNull() ? new KXTextStyleEntry(*rule.second)
                                                           : new KXTextStyleEntry(*merged));
        if (!merged.isNull()) {
            overlay(*next, *rule.second);
        }
        merged = next;
    }
}

KXSharedPtr<KXTextStyleEntry> StyleSheetCascade::styleEntry(const std::string &tag,
                                                            const std::string &styleClass) const {
    const auto it = myEntries.find(StyleSheetTable::Key(tag, styleClass));
    return it != myEntries.end() ? it->second : KXSharedPtr<KXTextStyleEntry>();
}
