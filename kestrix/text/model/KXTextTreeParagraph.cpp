/*
 * Links each tree paragraph to its parent on construction, then follows those links up to open
 * ancestors or down to count descendants.
 */
#include "KXTextTreeParagraph.h"

KXTextTreeParagraph::KXTextTreeParagraph(KXTextTreeParagraph *parent) : myParent(parent) {
    if (parent != nullptr) {
        parent->myChildren.push_back(this);
        myDepth = parent->myDepth + 1;
    }
}

void KXTextTreeParagraph::expandToRoot() {
    for (KXTextTreeParagraph *p = myParent; p != nullptr; p = p->myParent) {
        p->myIsOpen = true;
    }
}

int KXTextTreeParagraph::countWithDescendants() const {
    // A leaf gives 1, a parent of two leaves 3.
    int count = 1;
    for (const KXTextTreeParagraph *child : myChildren) {
        count += child->countWithDescendants();
    }
    return count;
}
