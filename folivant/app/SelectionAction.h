#ifndef SELECTIONACTION_H
#define SELECTIONACTION_H

#include "KXApplication.h"

class KXTextView;

// An action on the selection of the current text view.
class SelectionAction : public KXApplication::Action {
public:
    bool isVisible() const override;
    bool isEnabled() const override;

protected:
    // The current view while it is a text view, else null.
    static KXTextView *textView();
};

#endif // SELECTIONACTION_H
