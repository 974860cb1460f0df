#ifndef KXTREEACTIONHANDLER_H
#define KXTREEACTIONHANDLER_H

#include <string>

#include "KXTreeHandler.h"

// A tree handler that works on nodes while the dialog stays open, and closes
// it only when a state is accepted. Nothing on this device uses one yet.
class KXTreeActionHandler : public KXTreeHandler {
public:
    bool isOpenHandler() const final { return false; }
    // Works on a leaf node; the answer is not used by the dialog.
    virtual bool processNode(const KXTreeNodeInfo &node) = 0;
    // True when the dialog may close.
    virtual bool acceptState(const std::string &state) = 0;
};

#endif // KXTREEACTIONHANDLER_H
