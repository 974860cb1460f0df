#ifndef LIBRARYBYAUTHORVIEW_H
#define LIBRARYBYAUTHORVIEW_H

#include <set>

#include "LibraryView.h"

class AuthorNode;

// The library by author: authors, their series of two or more books in a
// row, their books.
class LibraryByAuthorView : public LibraryView {
public:
    explicit LibraryByAuthorView(KXPaintContext &context) : LibraryView(context) {}

    void rebuildTree() override;

private:
    using BookSet = std::set<const BookRecord *>;

    static bool isAuthorNodeUpToDate(const AuthorNode &node);
    static void refillAuthorNode(AuthorNode &node);
    static void fillAuthorNode(AuthorNode &node, const BookSet &visible);
};

#endif // LIBRARYBYAUTHORVIEW_H
