#ifndef KXOPTION_H
#define KXOPTION_H

#include <string>

#include "KXSharedPtr.h"

class KXConfig;

// A persistent setting addressed by category, group and name. Every option
// reads and writes through the current options store. Each engine
// application owns the store it made, which goes (unsaved) with it; without
// a store options give their defaults and keep changes to themselves, and
// every such change is reported on the diagnostic log.
class KXOption {
public:
    static const std::string EmptyString;

    // Asks the configuration manager for a new store (which reads the
    // configuration files) and makes it the current one. The caller owns
    // it: the store lives as long as the returned pointer is held. Empty
    // without a manager.
    [[nodiscard]] static KXSharedPtr<KXConfig> createConfigInstance();
    // The current store; empty when there is none or its owner let it go.
    static KXSharedPtr<KXConfig> configInstance();

    virtual ~KXOption();

    const std::string &category() const { return myCategory; }
    const std::string &group() const { return myGroup; }
    const std::string &name() const { return myName; }

protected:
    KXOption(const std::string &category, const std::string &group, const std::string &name);

    // The effective value (the user's, else the default files'), or the
    // given default. The reference is valid until the store changes.
    const std::string &getConfigValue(const std::string &defaultValue) const;
    const std::string &getConfigValueNoDefault() const;
    // What the default configuration files give, or the given default.
    const std::string &getDefaultConfigValue(const std::string &defaultValue) const;
    const std::string &getDefaultConfigValueNoDefault() const;
    // Nothing for the empty category, which is never stored.
    void setConfigValue(const std::string &value) const;
    void unsetConfigValue() const;

    // A write found no store: says so on the log.
    void reportUnstoredWrite() const;

    // The cached value is the current one.
    mutable bool myIsSynchronized = false;

private:
    // A copy, so that an option never outlives the text it was given.
    const std::string myCategory;
    const std::string myGroup;
    const std::string myName;
};

#endif // KXOPTION_H
