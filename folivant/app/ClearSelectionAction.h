/*
 * Declares the command that clears a text view's selection and repaints.
 */
#ifndef CLEARSELECTIONACTION_H
#define CLEARSELECTIONACTION_H

#include "SelectionAction.h"

// Drops the selection.
class ClearSelectionAction : public SelectionAction {
public:
    void run() override;
};

#endif // CLEARSELECTIONACTION_H
