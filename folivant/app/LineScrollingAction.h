#ifndef LINESCROLLINGACTION_H
#define LINESCROLLINGACTION_H

#include "ScrollingAction.h"

// Scrolls by the lines of the option "SmallScrolling".
class LineScrollingAction : public ScrollingAction {
public:
    explicit LineScrollingAction(bool forward) : ScrollingAction(2, 2, forward) {}
    int amount() const override;
    int delay() const override;
};

#endif // LINESCROLLINGACTION_H
