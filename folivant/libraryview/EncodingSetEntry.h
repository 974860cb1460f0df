#ifndef ENCODINGSETENTRY_H
#define ENCODINGSETENTRY_H

#include "KXComboOptionEntry.h"

class AbstractEncodingEntry;

// The choice of an encoding set; it drives the encoding choice it was made
// for and stores nothing itself.
class EncodingSetEntry : public KXComboOptionEntry {
public:
    explicit EncodingSetEntry(AbstractEncodingEntry &encodingEntry)
        : myEncodingEntry(encodingEntry) {}

    std::string initialValue() const override;
    std::vector<std::string> values() const override;
    void onValueSelected(int index) override;
    void onAccept(const std::string &) override {}

private:
    AbstractEncodingEntry &myEncodingEntry;
};

#endif // ENCODINGSETENTRY_H
