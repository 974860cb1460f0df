#ifndef SCROLLINGACTION_H
#define SCROLLINGACTION_H

#include "KXApplication.h"

// Moves the current view by lines or pages: a text view through its own
// scrolling (or, in the book text once the device counted the pages, to
// the page the reading window chose), a library tree by pages or items.
class ScrollingAction : public KXApplication::Action {
public:
    // textViewMode: KXTextAreaController scrolling (1 pages keeping lines,
    // 2 lines); treeViewMode: 1 pages, 2 items, other values none.
    ScrollingAction(int textViewMode, int treeViewMode, bool forward)
        : myTextViewMode(textViewMode), myTreeViewMode(treeViewMode), myForward(forward) {}
    bool isNonScrolling() const override { return false; }
    void run() override;
    virtual int amount() const = 0;
    virtual int delay() const { return 0; }

private:
    const int myTextViewMode;
    const int myTreeViewMode;
    const bool myForward;
};

#endif // SCROLLINGACTION_H
