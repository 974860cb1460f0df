#ifndef LIBRARYBYTAGVIEW_H
#define LIBRARYBYTAGVIEW_H

#include "LibraryView.h"

// The library by tag: the tag tree, each tag with its books before its
// sub-tags; the node without a tag gathers the books that carry none.
class LibraryByTagView : public LibraryView {
public:
    explicit LibraryByTagView(KXPaintContext &context) : LibraryView(context) {}

    void rebuildTree() override;
};

#endif // LIBRARYBYTAGVIEW_H
