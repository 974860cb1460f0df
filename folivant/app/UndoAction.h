#ifndef UNDOACTION_H
#define UNDOACTION_H

#include "ModeDependentAction.h"

// In book-text mode steps back in the position history; in any other
// mode returns to the mode before it.
class UndoAction : public ModeDependentAction {
public:
    explicit UndoAction(int visibleInModes) : ModeDependentAction(visibleInModes) {}
    bool isEnabled() const override;
    void run() override;
};

#endif // UNDOACTION_H
