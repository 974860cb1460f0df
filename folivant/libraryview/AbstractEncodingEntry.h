#ifndef ABSTRACTENCODINGENTRY_H
#define ABSTRACTENCODINGENTRY_H

#include <map>
#include <string>
#include <vector>

#include "KXComboOptionEntry.h"

class EncodingSetEntry;

// The choice of an encoding within the encoding set chosen beside it (see
// EncodingSetEntry). Built for the encoding in force: "auto" leaves it
// inactive and writes nothing back; a name the collection does not know is
// kept unless the user picks an encoding; accepting the encoding in force
// writes nothing either.
class AbstractEncodingEntry : public KXComboOptionEntry {
public:
    explicit AbstractEncodingEntry(const std::string &currentValue);

    std::string initialValue() const override;
    std::vector<std::string> values() const override;
    void onValueSelected(int index) override;
    void onAccept(const std::string &value) override;

    virtual void onAcceptValue(const std::string &encodingName) = 0;

private:
    friend class EncodingSetEntry;

    bool isInForce(const std::string &encodingName) const;

    std::vector<std::string> mySetNames;
    mutable std::map<std::string, std::vector<std::string>> myValuesBySet;
    mutable std::map<std::string, std::string> myInitialValueBySet;
    std::map<std::string, std::string> myEncodingByVisibleName;
    std::string myInitialSetName;
    const std::string myCurrentValue;
    // The collection knows the encoding in force (by name, alias or case).
    bool myIsKnown = false;
    // The user picked an encoding or a set while the dialog was open.
    bool myIsChanged = false;
};

#endif // ABSTRACTENCODINGENTRY_H
