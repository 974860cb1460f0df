#ifndef MOUSEWHEELSCROLLINGACTION_H
#define MOUSEWHEELSCROLLINGACTION_H

#include "ScrollingAction.h"

// One line a wheel step.
class MouseWheelScrollingAction : public ScrollingAction {
public:
    explicit MouseWheelScrollingAction(bool forward) : ScrollingAction(2, 2, forward) {}
    int amount() const override { return 1; }
};

#endif // MOUSEWHEELSCROLLINGACTION_H
