#include "KXOption.h"

#include "KXConfig.h"
#include "KXConfigManager.h"
#include "KXLogger.h"

const std::string KXOption::EmptyString;

namespace {

// Not an owner: the engine application that made the store owns it.
KXWeakPtr<KXConfig> ourConfig;

} // namespace

KXSharedPtr<KXConfig> KXOption::createConfigInstance() {
    const KXConfigManager *manager = KXConfigManager::instance();
    KXSharedPtr<KXConfig> config;
    if (manager != nullptr) {
        config = manager->createConfig();
    }
    ourConfig = config;
    return config;
}

KXSharedPtr<KXConfig> KXOption::configInstance() {
    return ourConfig.lock();
}

KXOption::KXOption(const std::string &category, const std::string &group, const std::string &name)
    : myCategory(category), myGroup(group), myName(name) {}

KXOption::~KXOption() = default;

// The store's strings handed out below stay valid after the local pointer
// goes: the store's owner keeps it alive.
const std::string &KXOption::getConfigValue(const std::string &defaultValue) const {
    const KXSharedPtr<KXConfig> config = ourConfig.lock();
    return config.isNull() ? defaultValue : config->getValue(myGroup, myName, defaultValue);
}

const std::string &KXOption::getConfigValueNoDefault() const {
    return getConfigValue(EmptyString);
}

const std::string &KXOption::getDefaultConfigValue(const std::string &defaultValue) const {
    const KXSharedPtr<KXConfig> config = ourConfig.lock();
    return config.isNull() ? defaultValue : config->getDefaultValue(myGroup, myName, defaultValue);
}

const std::string &KXOption::getDefaultConfigValueNoDefault() const {
    return getDefaultConfigValue(EmptyString);
}

void KXOption::setConfigValue(const std::string &value) const {
    if (myCategory.empty()) {
        return;
    }
    const KXSharedPtr<KXConfig> config = ourConfig.lock();
    if (config.isNull()) {
        reportUnstoredWrite();
        return;
    }
    config->setValue(myGroup, myName, value, myCategory);
}

void KXOption::unsetConfigValue() const {
    const KXSharedPtr<KXConfig> config = ourConfig.lock();
    if (config.isNull()) {
        if (!myCategory.empty()) {
            reportUnstoredWrite();
        }
        return;
    }
    config->unsetValue(myGroup, myName);
}

void KXOption::reportUnstoredWrite() const {
    // Between two engine applications there is no store: the change lives
    // only in this option object, and another object of the same name will
    // not see it. Said on the default class, which is always shown.
    KXLogger::Instance().println(KXLogger::DEFAULT_CLASS, "option " + myCategory + "/" + myGroup +
                                                              "/" + myName +
                                                              " not stored: no options store");
}
