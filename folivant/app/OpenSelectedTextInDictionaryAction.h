#ifndef OPENSELECTEDTEXTINDICTIONARYACTION_H
#define OPENSELECTEDTEXTINDICTIONARYACTION_H

#include "SelectionAction.h"

// Hands the selection to the dictionary, where there is one.
class OpenSelectedTextInDictionaryAction : public SelectionAction {
public:
    bool isVisible() const override;
    void run() override;
};

#endif // OPENSELECTEDTEXTINDICTIONARYACTION_H
