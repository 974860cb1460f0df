#ifndef KXTREEOPENHANDLER_H
#define KXTREEOPENHANDLER_H

#include "KXTreeHandler.h"

// A tree handler that takes one leaf node and closes the dialog (the open-file
// handler).
class KXTreeOpenHandler : public KXTreeHandler {
public:
    bool isOpenHandler() const final { return true; }
    // True when the node is taken and the dialog may close.
    virtual bool accept(const KXTreeNodeInfo &node) = 0;
};

#endif // KXTREEOPENHANDLER_H
