#include "ConfigChangeGroup.h"

ConfigChangeGroup::ConfigChangeGroup(std::set<std::string> &changedCategories)
    : myChangedCategories(changedCategories) {}

bool ConfigChangeGroup::setValue(const std::string &name, const std::string &value,
                                 const std::string &category) {
    bool isNew = true;
    if (myUnsetNames.erase(name) > 0) {
        isNew = false;
    }
    const auto it = mySetValues.find(name);
    if (it != mySetValues.end()) {
        isNew = false;
        if (it->second.category() == category) {
            it->second.setValue(value);
            return false;
        }
        mySetValues.erase(it);
    }
    const std::string &interned = *myChangedCategories.insert(category).first;
    mySetValues.emplace(name, ConfigEntry(interned, value));
    return isNew;
}

bool ConfigChangeGroup::unsetValue(const std::string &name) {
    const bool cancelsSet = mySetValues.erase(name) > 0;
    myUnsetNames.insert(name);
    return !cancelsSet;
}
