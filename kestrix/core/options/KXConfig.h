#ifndef KXCONFIG_H
#define KXCONFIG_H

#include <string>
#include <vector>

// The options store: text values addressed by group and option name, each
// filed under a category (the word that decides which file keeps it).
// Lookups of what is missing give the caller's default; nothing fails.
class KXConfig {
public:
    virtual ~KXConfig() = default;

    // Both append, in byte order of the names, without clearing the list.
    virtual void listOptionNames(const std::string &group,
                                 std::vector<std::string> &names) const = 0;
    virtual void listGroups(std::vector<std::string> &names) const = 0;
    virtual void removeGroup(const std::string &group) = 0;

    // The value the default configuration files give, else defaultValue
    // itself (the very object passed).
    virtual const std::string &getDefaultValue(const std::string &group, const std::string &name,
                                               const std::string &defaultValue) const = 0;
    // The effective value, else defaultValue itself. The reference is valid
    // until the option is changed.
    virtual const std::string &getValue(const std::string &group, const std::string &name,
                                        const std::string &defaultValue) const = 0;
    virtual void setValue(const std::string &group, const std::string &name,
                          const std::string &value, const std::string &category) = 0;
    virtual void unsetValue(const std::string &group, const std::string &name) = 0;

    virtual bool alwaysTrueQuery() const = 0;
    virtual void ignoredSetter(int value) = 0;
};

#endif // KXCONFIG_H
