#ifndef CONTENTSVIEW_H
#define CONTENTSVIEW_H

#include "FVView.h"

class BookTextView;

// Shows the book's table of contents, one paragraph an entry. A press on
// an entry sends the book text there; entering the view selects the entry
// that holds the page being read.
class ContentsView : public FVView {
public:
    explicit ContentsView(KXPaintContext &context) : FVView(context) {}

    // No model, or a model without entries.
    bool isEmpty() const;
    // The entry holding the book text view's page start: the last entry
    // whose reference lies before it (or, unless strictlyAfter, at it when
    // the page starts on a paragraph boundary); -1 without a page.
    int currentEntryIndex(bool strictlyAfter) const;
    void selectCurrentEntry();
    // The main-text paragraph an entry points to, or -1.
    int entryReference(int entry) const;

protected:
    bool onUnhandledPointerPress(int x, int y) override;
    bool onUnhandledPointerMove(int x, int y) override;

private:
    static KXTextView *bookView();
};

#endif // CONTENTSVIEW_H
