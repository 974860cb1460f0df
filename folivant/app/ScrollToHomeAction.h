#ifndef SCROLLTOHOMEACTION_H
#define SCROLLTOHOMEACTION_H

#include "ModeDependentAction.h"

// Goes to the start of the book; off at the start of any section.
class ScrollToHomeAction : public ModeDependentAction {
public:
    ScrollToHomeAction() : ModeDependentAction(1) {}
    bool isEnabled() const override;
    void run() override;
};

#endif // SCROLLTOHOMEACTION_H
