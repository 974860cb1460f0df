#ifndef STYLESHEETCASCADE_H
#define STYLESHEETCASCADE_H

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "KXSharedPtr.h"
#include "KXTextStyleEntry.h"
#include "StyleSheetTable.h"

// The rules of all the sheets of one document, the later sheet deciding
// over the earlier: an element asks one table whatever the number of its
// document's sheets and style elements. A document of one sheet is asked
// in that sheet; those of several are merged into one table when an
// element first asks, and a next document naming the same sheets (the
// chapters of a book made by one tool) takes that table as it is.
class StyleSheetCascade {
public:
    // Forgets the document's sheets; their merged table stays for a next
    // document that names them again.
    void clear();
    bool empty() const { return mySheets.empty(); }

    // Lays the sheet's rules over those of the sheets before it; the
    // cascade holds it until it is cleared.
    void addSheet(const KXSharedPtr<StyleSheetTable> &sheet);

    // The entry of exactly (tag, class) that the sheets so far decide,
    // null when none gives one that changes anything. Never changed once
    // handed out.
    KXSharedPtr<KXTextStyleEntry> styleEntry(const std::string &tag, const std::string &styleClass);

    // What the later entry decides wins over the earlier one.
    static void overlay(KXTextStyleEntry &into, const KXTextStyleEntry &over);
    static bool changesStyle(const KXTextStyleEntry &entry);

    // Rules laid again by sheets met a second time in one document, past
    // which such a repeat is passed over: each of its rules already holds,
    // only its precedence over the sheets between is lost, and a document
    // alternating two large sheets would cost their product otherwise.
    static const std::size_t RepeatedRulesBudget = 1u << 18;
    // What the merged table may hold beside the sheets, by the same count
    // as theirs: a sheet past it is merged no further.
    static const std::size_t MergeBudget = StyleSheetTable::DefaultBudget / 2;

    // The bytes the merged table holds.
    std::size_t mergedCost() const { return myMergedCost; }

private:
    void merge();
    void mergeSheet(const StyleSheetTable &sheet);

    // The document's sheets in order, none twice in a row.
    std::vector<KXSharedPtr<StyleSheetTable>> mySheets;
    std::set<std::uint64_t> myNamed;
    std::size_t myRepeatedRules = 0;
    // The identities of the sheets the merged table holds, in order, and
    // whether it is that of the document's first sheets.
    std::vector<std::uint64_t> myMergedSheets;
    bool myMergeCurrent = false;
    std::map<StyleSheetTable::Key, KXSharedPtr<KXTextStyleEntry>> myEntries;
    std::size_t myMergedCost = 0;
};

#endif // STYLESHEETCASCADE_H
