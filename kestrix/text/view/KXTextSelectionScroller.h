#ifndef KXTEXTSELECTIONSCROLLER_H
#define KXTEXTSELECTIONSCROLLER_H

#include "KXRunnable.h"

class KXTextView;

// One step of the text moving under a selection dragged past the top or the
// bottom of the text area: the view turns by one line in the remembered
// direction and the selection is extended again over the moved text. The
// view makes it on the first drag past an edge and sets its direction;
// nothing runs it periodically yet, so the text moves only when it is run.
class KXTextSelectionScroller : public KXRunnable {
public:
    enum Direction { Forward = 0, Backward = 1, None = 2 };

    // The view owns the scroller; the scroller does not own the view.
    explicit KXTextSelectionScroller(KXTextView &view);

    void setDirection(int direction) { myDirection = direction; }
    int direction() const { return myDirection; }

    void run() override;

private:
    KXTextView &myView;
    int myDirection = None;
};

#endif // KXTEXTSELECTIONSCROLLER_H
