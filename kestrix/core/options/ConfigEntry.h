#ifndef CONFIGENTRY_H
#define CONFIGENTRY_H

#include <string>

// One option value with its category. The category text lives in the
// category set of the store (or of its change list), which keeps it as long
// as the entry; categories are compared by text.
class ConfigEntry {
public:
    ConfigEntry(const std::string &category, const std::string &value)
        : myCategory(&category), myValue(value) {}

    const std::string &category() const { return *myCategory; }
    const std::string &value() const { return myValue; }
    void setValue(const std::string &value) { myValue = value; }

private:
    const std::string *myCategory;
    std::string myValue;
};

#endif // CONFIGENTRY_H
