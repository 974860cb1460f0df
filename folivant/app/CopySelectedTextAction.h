#ifndef COPYSELECTEDTEXTACTION_H
#define COPYSELECTEDTEXTACTION_H

#include "SelectionAction.h"

// Copies the selection to the clipboard, where the dialogs have one.
class CopySelectedTextAction : public SelectionAction {
public:
    bool isVisible() const override;
    void run() override;
};

#endif // COPYSELECTEDTEXTACTION_H
