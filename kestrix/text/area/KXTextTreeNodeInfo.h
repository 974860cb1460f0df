#ifndef KXTEXTTREENODEINFO_H
#define KXTEXTTREENODEINFO_H

#include <vector>

#include "KXSharedPtr.h"

class KXTextTreeParagraph;

// What a contents-tree line needs to draw its node: the open/closed sign
// and the vertical lines of the levels above it.
struct KXTextTreeNodeInfo {
    // The node of a tree paragraph for one of its lines. Bit i of the stack
    // tells whether the i-th node up from the paragraph (the paragraph
    // itself first) has a later sibling, so that its level's vertical line
    // goes on below this line; a paragraph of depth d has d - 1 bits.
    static KXSharedPtr<KXTextTreeNodeInfo> make(const KXTextTreeParagraph &paragraph,
                                                int paragraphIndex, bool isFirstLine);

    bool isLeaf = false;
    bool isOpen = false;
    bool isFirstLine = false;
    int paragraphIndex = 0;
    std::vector<bool> verticalLinesStack;
};

#endif // KXTEXTTREENODEINFO_H
