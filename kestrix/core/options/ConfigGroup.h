#ifndef CONFIGGROUP_H
#define CONFIGGROUP_H

#include <map>
#include <set>
#include <string>

#include "ConfigEntry.h"

// The options of one group, by name; categories are interned in the
// store's category set.
class ConfigGroup {
public:
    explicit ConfigGroup(std::set<std::string> &categories);

    // Null when the group has no such option.
    const ConfigEntry *entry(const std::string &name) const;
    // Whether anything changed. The category ".unknown." keeps the category
    // of an existing entry; another category than the entry's re-files it.
    bool setValue(const std::string &name, const std::string &value, const std::string &category);
    void unsetValue(const std::string &name);

    const std::map<std::string, ConfigEntry> &entries() const { return myEntries; }

private:
    std::map<std::string, ConfigEntry> myEntries;
    std::set<std::string> &myCategories;
};

#endif // CONFIGGROUP_H
