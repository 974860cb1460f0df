#ifndef SETMODEACTION_H
#define SETMODEACTION_H

#include "ModeDependentAction.h"

// Switches the application to a mode.
class SetModeAction : public ModeDependentAction {
public:
    SetModeAction(int mode, int visibleInModes)
        : ModeDependentAction(visibleInModes), myMode(mode) {}
    void run() override;

private:
    const int myMode;
};

#endif // SETMODEACTION_H
