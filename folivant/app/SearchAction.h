#ifndef SEARCHACTION_H
#define SEARCHACTION_H

#include "KXApplication.h"

class KXTextView;

// The search actions: offered while the current view is a text view that
// allows search.
class SearchAction : public KXApplication::Action {
public:
    bool isVisible() const override;

protected:
    static KXTextView *textView();
};

#endif // SEARCHACTION_H
