#ifndef LIBRARYVIEW_H
#define LIBRARYVIEW_H

#include <string>

#include "BookRecord.h"
#include "KXBlockTreeView.h"

// A tree of the library, rebuilt at paint time whenever the library has
// changed since; rebuilds keep surviving nodes with their open state.
class LibraryView : public KXBlockTreeView {
public:
    explicit LibraryView(KXPaintContext &context);

    const std::string &caption() const override;
    void paint() override;
    KXColor backgroundColor() const override;

    virtual void rebuildTree() = 0;
    // Rebuilds, then opens and scrolls to a node of the book.
    void showBookNode(const KXSharedPtr<BookRecord> &book);

private:
    unsigned myBuiltRevision = 0;
    mutable std::string myCaption;
};

#endif // LIBRARYVIEW_H
