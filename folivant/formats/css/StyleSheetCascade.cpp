/*
 * Collects a document's sheets and answers style lookups from them. Adding a sheet only appends it
 * to mySheets; entries are combined when styleEntry is asked and finds more than one sheet. It
 * then has merge bring myEntries up to date, one mergeSheet call for each sheet not yet in it.
 * mySheets is what the document wants and myMergedSheets what the table holds, and the two may
 * differ until merge has run.
 */
#include "StyleSheetCascade.h"

void StyleSheetCascade::clear() {
    mySheets.clear();
    myNamed.clear();
    myRepeatedRules = 0;
    // The next document may have as many sheets as this one, which the size test in styleEntry
    // could not tell apart; the cleared flag makes merge compare identities.
    myMergeCurrent = false;
}

// Both lookup paths use this test, so an entry that sets nothing is treated as absent whether
// there is one sheet or several.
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
        // A modifier that is supported but off is copied as off, so a later sheet can undo an
        // earlier bold.
        if ((over.supportedFontModifiers() & modifier) != 0) {
            into.setFontModifier(modifier, (over.fontModifiers() & modifier) != 0);
        }
    }
}

// Laying a sheet over itself changes nothing, so one met again right after
// itself (a sheet linked twice in a row, the same style element repeated)
// costs nothing.
void StyleSheetCascade::addSheet(const KXSharedPtr<StyleSheetTable> &sheet) {
    if (sheet.isNull() || (!mySheets.empty() && mySheets.back() == sheet)) {
        return;
    }
    // Only a sheet seen before in this document counts against the budget of 262144. With A and B
    // of 100000 rules each, the order A, B, A, B, A brings the count to 100000 and 200000; the
    // last A would make it 300000 and is passed over.
    if (!myNamed.insert(sheet->identity()).second) {
        if (myRepeatedRules + sheet->styles().size() > RepeatedRulesBudget) {
            return;
        }
        myRepeatedRules += sheet->styles().size();
    }
    mySheets.push_back(sheet);
}

void StyleSheetCascade::mergeSheet(const StyleSheetTable &sheet) {
    // Recorded before its rules are laid, so a sheet cut short by the budget still counts as
    // merged and is not tried again at each lookup.
    myMergedSheets.push_back(sheet.identity());
    for (const auto &rule : sheet.styles()) {
        if (!changesStyle(*rule.second)) {
            continue;
        }
        const auto merged = myEntries.find(rule.first);
        if (merged == myEntries.end()) {
            // The sheet's own entry, shared: nothing changes it.
            const std::size_t cost = StyleSheetTable::entryCost(rule.first, *rule.second);
            if (myMergedCost + cost > MergeBudget) {
                return;
            }
            myMergedCost += cost;
            myEntries.emplace(rule.first, rule.second);
            continue;
        }
        // A merged entry handed out may sit on a reader's style stack: a
        // later sheet makes a new one.
        const std::size_t cost = sizeof(KXTextStyleEntry) + 16 + 48;
        if (myMergedCost + cost > MergeBudget) {
            return;
        }
        myMergedCost += cost;
        KXSharedPtr<KXTextStyleEntry> next(new KXTextStyleEntry(*merged->second));
        overlay(*next, *rule.second);
        merged->second = next;
    }
}

// The merged table of the sheets before may be the beginning of this
// document's: it goes on from there, else it is made anew.
void StyleSheetCascade::merge() {
    // A table holding A, B serves a document of A, B, C by adding C alone. One holding A, B, C is
    // no use to a document of A, B, as the rules of C cannot be taken out again.
    bool continues = myMergedSheets.size() <= mySheets.size();
    for (std::size_t i = 0; continues && i < myMergedSheets.size(); ++i) {
        continues = myMergedSheets[i] == mySheets[i]->identity();
    }
    if (!continues) {
        myMergedSheets.clear();
        myEntries.clear();
        myMergedCost = 0;
    }
    for (std::size_t i = myMergedSheets.size(); i < mySheets.size(); ++i) {
        mergeSheet(*mySheets[i]);
    }
    myMergeCurrent = true;
}

KXSharedPtr<KXTextStyleEntry> StyleSheetCascade::styleEntry(const std::string &tag,
                                                            const std::string &styleClass) {
    if (mySheets.empty()) {
        return KXSharedPtr<KXTextStyleEntry>();
    }
    if (mySheets.size() == 1) {
        KXSharedPtr<KXTextStyleEntry> entry = mySheets.front()->styleEntry(tag, styleClass);
        return !entry.isNull() && changesStyle(*entry) ? entry : KXSharedPtr<KXTextStyleEntry>();
    }
    // Within one document mySheets only grows, so once the flag is set a differing size is enough
    // to show that sheets were added since the last merge.
    if (!myMergeCurrent || myMergedSheets.size() != mySheets.size()) {
        merge();
    }
    const auto it = myEntries.find(StyleSheetTable::Key(tag, styleClass));
    return it != myEntries.end() ? it->second : KXSharedPtr<KXTextStyleEntry>();
}
