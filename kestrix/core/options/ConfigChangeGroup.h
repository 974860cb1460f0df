#ifndef CONFIGCHANGEGROUP_H
#define CONFIGCHANGEGROUP_H

#include <map>
#include <set>
#include <string>

#include "ConfigEntry.h"

// The pending changes of one group: values to set (with their categories)
// and names to remove. A name is never in both.
class ConfigChangeGroup {
public:
    explicit ConfigChangeGroup(std::set<std::string> &changedCategories);

    // True when the change is new to the change list: neither a set nor a
    // removal of the name was pending.
    bool setValue(const std::string &name, const std::string &value, const std::string &category);
    // True unless it cancels a pending set.
    bool unsetValue(const std::string &name);

    const std::map<std::string, ConfigEntry> &setValues() const { return mySetValues; }
    const std::set<std::string> &unsetNames() const { return myUnsetNames; }

private:
    std::map<std::string, ConfigEntry> mySetValues;
    std::set<std::string> myUnsetNames;
    std::set<std::string> &myChangedCategories;
};

#endif // CONFIGCHANGEGROUP_H
