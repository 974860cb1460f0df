#ifndef KXTEXTTREEPARAGRAPH_H
#define KXTEXTTREEPARAGRAPH_H

#include <vector>

#include "KXTextParagraph.h"

// A paragraph of a tree model (the table of contents). Parent and children
// are not owned: the model owns every paragraph.
class KXTextTreeParagraph : public KXTextParagraph {
public:
    // Hangs itself under the parent, if any.
    explicit KXTextTreeParagraph(KXTextTreeParagraph *parent = nullptr);

    int kind() const override { return TREE_PARAGRAPH; }

    bool isOpen() const { return myIsOpen; }
    void open(bool value) { myIsOpen = value; }
    // Opens every ancestor up to the root; this paragraph stays as it is.
    void expandToRoot();

    int depth() const { return myDepth; }
    KXTextTreeParagraph *parent() const { return myParent; }
    const std::vector<KXTextTreeParagraph *> &children() const { return myChildren; }
    // 1 plus every descendant, open or not.
    int countWithDescendants() const;

private:
    bool myIsOpen = false;
    int myDepth = 0;
    KXTextTreeParagraph *myParent;
    std::vector<KXTextTreeParagraph *> myChildren;
};

#endif // KXTEXTTREEPARAGRAPH_H
