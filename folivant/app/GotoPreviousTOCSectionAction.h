#ifndef GOTOPREVIOUSTOCSECTIONACTION_H
#define GOTOPREVIOUSTOCSECTIONACTION_H

#include "KXApplication.h"

// Never offered.
class GotoPreviousTOCSectionAction : public KXApplication::Action {
public:
    bool isVisible() const override { return false; }
    bool isEnabled() const override { return false; }
    void run() override {}
};

#endif // GOTOPREVIOUSTOCSECTIONACTION_H
