#ifndef MODEDEPENDENTACTION_H
#define MODEDEPENDENTACTION_H

#include "KXApplication.h"

// An action visible only in the application modes of its mask.
class ModeDependentAction : public KXApplication::Action {
public:
    explicit ModeDependentAction(int visibleInModes) : myVisibleInModes(visibleInModes) {}
    bool isVisible() const override;

private:
    const int myVisibleInModes;
};

#endif // MODEDEPENDENTACTION_H
