#ifndef TAPSCROLLINGACTION_H
#define TAPSCROLLINGACTION_H

#include "ScrollingAction.h"

// A tap turns the page of a text view, while tap scrolling is on.
class TapScrollingAction : public ScrollingAction {
public:
    explicit TapScrollingAction(bool forward) : ScrollingAction(1, 0, forward) {}
    bool isEnabled() const override;
    int amount() const override;
};

#endif // TAPSCROLLINGACTION_H
