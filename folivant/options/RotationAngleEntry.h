#ifndef ROTATIONANGLEENTRY_H
#define ROTATIONANGLEENTRY_H

#include <string>
#include <vector>

#include "KXComboOptionEntry.h"
#include "KXIntegerOption.h"

// The rotation key's angle as a choice among the angles it knows: 90, 180
// or 270 degrees (the key turns there and back) or "-1", every quarter in
// turn. Another stored value shows as it is and is kept until a choice.
class RotationAngleEntry : public KXComboOptionEntry {
public:
    explicit RotationAngleEntry(KXIntegerOption &option) : myOption(option) {}

    std::string initialValue() const override;
    std::vector<std::string> values() const override;
    void onAccept(const std::string &value) override;

private:
    KXIntegerOption &myOption;
};

#endif // ROTATIONANGLEENTRY_H
