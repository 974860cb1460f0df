#include "ConfigChangeList.h"

ConfigChangeList::ConfigChangeList() = default;

ConfigChangeList::~ConfigChangeList() {
    // The groups refer to the category set; they go first.
    myGroups.clear();
}

ConfigChangeGroup &ConfigChangeList::getGroup(const std::string &name) {
    std::unique_ptr<ConfigChangeGroup> &group = myGroups[name];
    if (group == nullptr) {
        group.reset(new ConfigChangeGroup(myChangedCategories));
    }
    return *group;
}

void ConfigChangeList::addCategory(const std::string &category) {
    myChangedCategories.insert(category);
}

void ConfigChangeList::clear() {
    myGroups.clear();
    myChangedCategories.clear();
    myChangeCount = 0;
    myIsSaved = true;
}

void ConfigChangeList::recordChange(bool isNew) {
    if (isNew) {
        ++myChangeCount;
    }
    myIsSaved = false;
}
