#ifndef SCROLLTOENDOFTEXTACTION_H
#define SCROLLTOENDOFTEXTACTION_H

#include "ModeDependentAction.h"

// Goes to the end of the section shown.
class ScrollToEndOfTextAction : public ModeDependentAction {
public:
    ScrollToEndOfTextAction() : ModeDependentAction(1) {}
    bool isEnabled() const override;
    void run() override;
};

#endif // SCROLLTOENDOFTEXTACTION_H
