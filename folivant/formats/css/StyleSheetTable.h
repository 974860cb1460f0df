#ifndef STYLESHEETTABLE_H
#define STYLESHEETTABLE_H

#include <map>
#include <string>
#include <vector>

#include "KXSharedPtr.h"
#include "KXTextStyleEntry.h"

// The CSS rules of one document, each kept as the ready style entry the
// book builder puts into the text, with its page-break flags. Lookups are
// exact: selectors stay byte for byte as the parser read them.
class StyleSheetTable {
public:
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
    static void storeBreak(std::map<Key, bool> &breaks, const Key &key,
                           const PropertyMap &properties, const std::string &name);

    std::map<Key, KXSharedPtr<KXTextStyleEntry>> myStyles;
    std::map<Key, bool> myPageBreakBefore;
    std::map<Key, bool> myPageBreakAfter;
};

#endif // STYLESHEETTABLE_H
