#ifndef PAGESCROLLINGACTION_H
#define PAGESCROLLINGACTION_H

#include "ScrollingAction.h"

// Turns a page, keeping the lines of the option "LargeScrolling".
class PageScrollingAction : public ScrollingAction {
public:
    explicit PageScrollingAction(bool forward) : ScrollingAction(1, 1, forward) {}
    int amount() const override;
    int delay() const override;
};

#endif // PAGESCROLLINGACTION_H
