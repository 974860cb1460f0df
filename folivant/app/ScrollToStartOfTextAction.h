#ifndef SCROLLTOSTARTOFTEXTACTION_H
#define SCROLLTOSTARTOFTEXTACTION_H

#include "ModeDependentAction.h"

// Goes to the start of the section shown.
class ScrollToStartOfTextAction : public ModeDependentAction {
public:
    ScrollToStartOfTextAction() : ModeDependentAction(1) {}
    bool isEnabled() const override;
    void run() override;

    // The page shown starts a section of the book text (or nothing is laid
    // out); shared with the home action.
    static bool isAtSectionStart();
};

#endif // SCROLLTOSTARTOFTEXTACTION_H
