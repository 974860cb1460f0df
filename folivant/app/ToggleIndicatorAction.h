#ifndef TOGGLEINDICATORACTION_H
#define TOGGLEINDICATORACTION_H

#include "KXApplication.h"

// Switches the progress indicator on and off (types 1 and 2).
class ToggleIndicatorAction : public KXApplication::Action {
public:
    bool isVisible() const override;
    void run() override;
};

#endif // TOGGLEINDICATORACTION_H
