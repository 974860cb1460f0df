#ifndef STYLESHEETCASCADE_H
#define STYLESHEETCASCADE_H

#include <cstddef>
#include <map>
#include <set>
#include <string>

#include "KXSharedPtr.h"
#include "KXTextStyleEntry.h"
#include "StyleSheetTable.h"

// The rules of all the sheets of one document merged into one table as the
// sheets are met, the later sheet deciding over the earlier: an element
// asks one table whatever the number of its document's sheets and style
// elements. The sheets themselves stay shared by the book's documents;
// the merged entries are the cascade's own.
class StyleSheetCascade {
public:
    void clear();
    bool empty() const { return myEntries.empty(); }

    // Lays the sheet's rules over those merged so far. The sheet must live
    // as long as the cascade is used (it is remembered by address).
    void addSheet(const StyleSheetTable &sheet);

    // The merged entry of exactly (tag, class), null when no sheet gave one
    // that changes anything. Never changed once handed out.
    KXSharedPtr<KXTextStyleEntry> styleEntry(const std::string &tag,
                                             const std::string &styleClass) const;

    // What the later entry decides wins over the earlier one.
    static void overlay(KXTextStyleEntry &into, const KXTextStyleEntry &over);
    static bool changesStyle(const KXTextStyleEntry &entry);

    // Rules laid again by sheets met a second time in one document, past
    // which such a repeat is passed over: each of its rules already holds,
    // only its precedence over the sheets between is lost, and a document
    // alternating two large sheets would cost their product otherwise.
    static const std::size_t RepeatedRulesBudget = 1u << 18;

private:
    std::map<StyleSheetTable::Key, KXSharedPtr<KXTextStyleEntry>> myEntries;
    std::set<const StyleSheetTable *> myMerged;
    const StyleSheetTable *myLastSheet = nullptr;
    std::size_t myRepeatedRules = 0;
};

#endif // STYLESHEETCASCADE_H
