#ifndef SHOWBOOKINFOACTION_H
#define SHOWBOOKINFOACTION_H

#include "ModeDependentAction.h"

// The book-information dialog; an accepted change opens the book again.
class ShowBookInfoAction : public ModeDependentAction {
public:
    ShowBookInfoAction() : ModeDependentAction(7) {}
    void run() override;
};

#endif // SHOWBOOKINFOACTION_H
