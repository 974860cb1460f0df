#include "XMLConfigReader.h"

#include <cstring>

#include "ConfigChangeList.h"
#include "ConfigGroup.h"
#include "ConfigStringCoding.h"
#include "KXOptionCategory.h"
#include "XMLConfig.h"

XMLConfigReader::XMLConfigReader(XMLConfig &config, const std::string &category)
    : myCategory(category), myConfig(config) {}

XMLConfigReader::~XMLConfigReader() = default;

void XMLConfigReader::startElementHandler(const char *tag, const char **attributes) {
    const char *name = attributeValue(attributes, "name");
    if (name == nullptr) {
        return;
    }
    if (std::strcmp(tag, "group") == 0) {
        myCurrentGroupName = decodeConfigString(name);
        myCurrentGroup = myConfig.getGroup(myCurrentGroupName, true);
    } else if (std::strcmp(tag, "option") == 0 && myCurrentGroup != nullptr) {
        readOption(attributes);
    }
}

void XMLConfigReader::readOption(const char **attributes) {
    const std::string optionName = decodeConfigString(attributeValue(attributes, "name"));
    const char *value = attributeValue(attributes, "value");
    ConfigChangeList *changes = myConfig.changes();
    if (value == nullptr) {
        const ConfigEntry *removed = myCurrentGroup->entry(optionName);
        const std::string removedCategory =
            removed != nullptr ? removed->category() : std::string();
        myCurrentGroup->unsetValue(optionName);
        if (changes != nullptr) {
            if (removed != nullptr) {
                changes->addCategory(removedCategory);
            }
            changes->recordChange(changes->getGroup(myCurrentGroupName).unsetValue(optionName));
        }
        return;
    }
    const char *categoryAttribute = attributeValue(attributes, "category");
    const std::string category =
        categoryAttribute != nullptr ? std::string(categoryAttribute) : myCategory;
    // The category names the file a full save writes the option to: what
    // a file says is taken only when the store knows it.
    if (categoryAttribute != nullptr && !KXOptionCategory::isKnown(category) &&
        category != XMLConfig::UnknownCategory) {
        return;
    }
    const std::string decodedValue = decodeConfigString(value);
    myCurrentGroup->setValue(optionName, decodedValue, category);
    if (changes != nullptr) {
        changes->recordChange(
            changes->getGroup(myCurrentGroupName).setValue(optionName, decodedValue, category));
    }
}
