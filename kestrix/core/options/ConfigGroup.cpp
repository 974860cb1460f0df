#include "ConfigGroup.h"

#include "XMLConfig.h"

ConfigGroup::ConfigGroup(std::set<std::string> &categories) : myCategories(categories) {}

const ConfigEntry *ConfigGroup::entry(const std::string &name) const {
    const auto it = myEntries.find(name);
    return it == myEntries.end() ? nullptr : &it->second;
}

bool ConfigGroup::setValue(const std::string &name, const std::string &value,
                           const std::string &category) {
    const auto it = myEntries.find(name);
    if (it != myEntries.end()) {
        if (it->second.category() != category && category != XMLConfig::UnknownCategory) {
            myEntries.erase(it);
        } else {
            if (it->second.value() == value) {
                return false;
            }
            it->second.setValue(value);
            return true;
        }
    }
    const std::string &interned = *myCategories.insert(category).first;
    myEntries.emplace(name, ConfigEntry(interned, value));
    return true;
}

void ConfigGroup::unsetValue(const std::string &name) {
    myEntries.erase(name);
}
