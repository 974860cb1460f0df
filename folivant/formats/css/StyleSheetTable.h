#ifndef STYLESHEETTABLE_H
#define STYLESHEETTABLE_H

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "KXSharedPtr.h"
#include "KXTextStyleEntry.h"

// The CSS rules of one document, each kept as the ready style entry the
// book builder puts into the text, with its page-break flags. Lookups are
// exact: selectors stay byte for byte as the parser read them. The table
// counts what its rules hold against a budget: past it, a rule for a
// selector it does not hold yet is dropped.
class StyleSheetTable {
public:
    StyleSheetTable();
    StyleSheetTable(const StyleSheetTable &) = delete;
    StyleSheetTable &operator=(const StyleSheetTable &) = delete;

    struct Key {
        Key(const std::string &tag, const std::string &styleClass)
            : tag(tag), styleClass(styleClass) {}
        bool operator<(const Key &other) const;

        std::string tag;
        std::string styleClass;
    };

    using PropertyMap = std::map<std::string, std::vector<std::string>>;

    void addRule(const std::string &tag, const std::string &styleClass,
                 const PropertyMap &properties);

    // Null when no rule was stored under exactly (tag, class).
    KXSharedPtr<KXTextStyleEntry> styleEntry(const std::string &tag,
                                             const std::string &styleClass) const;
    // Every stored entry by its selector, for a reader that merges sheets.
    const std::map<Key, KXSharedPtr<KXTextStyleEntry>> &styles() const { return myStyles; }
    // Told apart from every other table made while the program runs,
    // whatever the address it came to hold.
    std::uint64_t identity() const { return myIdentity; }
    // The bytes its rules hold, by what each allocates.
    std::size_t cost() const { return myCost; }
    void setBudget(std::size_t bytes) { myBudget = bytes; }
    // What all the sheets of a book may hold together: a tenth of the
    // device's memory.
    static const std::size_t DefaultBudget = 12u << 20;
    bool full() const { return myDroppedRules != 0; }
    std::size_t droppedRules() const { return myDroppedRules; }
    // What one more entry under key costs, and one more page-break flag.
    static std::size_t entryCost(const Key &key, const KXTextStyleEntry &entry);
    static std::size_t breakCost(const Key &key);
    static std::size_t stringCost(const std::string &text);

    bool breakBefore(const std::string &tag, const std::string &styleClass) const;
    bool breakAfter(const std::string &tag, const std::string &styleClass) const;

    // Never null, also when no property is understood.
    static KXSharedPtr<KXTextStyleEntry> buildStyleEntry(const PropertyMap &properties);
    // The shared empty list when the property is absent.
    static const std::vector<std::string> &propertyValues(const PropertyMap &properties,
                                                          const std::string &name);
    static void applyLength(KXTextStyleEntry &entry, KXTextStyleEntry::Length kind,
                            const PropertyMap &properties, const std::string &name);

private:
    static bool lookupBreak(const std::map<Key, bool> &breaks, const std::string &tag,
                            const std::string &styleClass);

    std::map<Key, KXSharedPtr<KXTextStyleEntry>> myStyles;
    std::map<Key, bool> myPageBreakBefore;
    std::map<Key, bool> myPageBreakAfter;
    const std::uint64_t myIdentity;
    std::size_t myCost = 0;
    std::size_t myBudget = DefaultBudget;
    std::size_t myDroppedRules = 0;
};

#endif // STYLESHEETTABLE_H
