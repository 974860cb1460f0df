#ifndef REDOACTION_H
#define REDOACTION_H

#include "ModeDependentAction.h"

// Steps forward again in the position history.
class RedoAction : public ModeDependentAction {
public:
    RedoAction() : ModeDependentAction(1) {}
    bool isEnabled() const override;
    void run() override;
};

#endif // REDOACTION_H
