#include "KXTextTreeNodeInfo.h"

#include "KXTextTreeParagraph.h"

KXSharedPtr<KXTextTreeNodeInfo> KXTextTreeNodeInfo::make(const KXTextTreeParagraph &paragraph,
                                                         int paragraphIndex, bool isFirstLine) {
    KXSharedPtr<KXTextTreeNodeInfo> info(new KXTextTreeNodeInfo());
    info->isLeaf = paragraph.children().empty();
    info->isOpen = paragraph.isOpen();
    info->isFirstLine = isFirstLine;
    info->paragraphIndex = paragraphIndex;
    const KXTextTreeParagraph *node = &paragraph;
    for (int level = 1; level < paragraph.depth(); ++level) {
        const KXTextTreeParagraph *parent = node->parent();
        // A detached node has no siblings below it.
        info->verticalLinesStack.push_back(parent != nullptr && !parent->children().empty() &&
                                           parent->children().back() != node);
        if (parent == nullptr) {
            break;
        }
        node = parent;
    }
    return info;
}
