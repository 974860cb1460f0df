#ifndef CONFIGCHANGELIST_H
#define CONFIGCHANGELIST_H

#include <map>
#include <memory>
#include <set>
#include <string>

#include "ConfigChangeGroup.h"

// Every change since the last full save, by group, with the categories
// whose files the next full save rewrites.
class ConfigChangeList {
public:
    ConfigChangeList();
    ~ConfigChangeList();

    ConfigChangeList(const ConfigChangeList &) = delete;
    ConfigChangeList &operator=(const ConfigChangeList &) = delete;

    // The change group of the name, made when missing.
    ConfigChangeGroup &getGroup(const std::string &name);
    void addCategory(const std::string &category);
    // Forgets every change: nothing pending, nothing counted, saved.
    void clear();

    // Counts a change new to the list and marks the list unsaved.
    void recordChange(bool isNew);

    const std::map<std::string, std::unique_ptr<ConfigChangeGroup>> &groups() const {
        return myGroups;
    }
    const std::set<std::string> &changedCategories() const { return myChangedCategories; }
    int changeCount() const { return myChangeCount; }
    bool isSaved() const { return myIsSaved; }
    void setSaved() { myIsSaved = true; }

private:
    std::map<std::string, std::unique_ptr<ConfigChangeGroup>> myGroups;
    std::set<std::string> myChangedCategories;
    int myChangeCount = 0;
    bool myIsSaved = true;
};

#endif // CONFIGCHANGELIST_H
