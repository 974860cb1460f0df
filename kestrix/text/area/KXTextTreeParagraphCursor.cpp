#include "KXTextTreeParagraphCursor.h"

#include "KXTextModel.h"
#include "KXTextParagraph.h"
#include "KXTextTreeParagraph.h"

const KXTextTreeParagraph *KXTextTreeParagraphCursor::treeParagraph(int i) const {
    return dynamic_cast<const KXTextTreeParagraph *>(model().paragraph(i));
}

bool KXTextTreeParagraphCursor::isLast() const {
    if (index() + 1 >= model().paragraphCount() ||
        paragraphKind(index() + 1) == KXTextParagraph::END_OF_TEXT_PARAGRAPH) {
        return true;
    }
    const KXTextTreeParagraph *node = treeParagraph(index());
    if (node == nullptr) {
        return true;
    }
    if (node->isOpen() && !node->children().empty()) {
        return false;
    }
    for (const KXTextTreeParagraph *parent = node->parent(); parent != nullptr;
         node = parent, parent = parent->parent()) {
        if (parent->children().empty() || parent->children().back() != node) {
            return false;
        }
    }
    return true;
}

KXSharedPtr<KXTextParagraphCursor> KXTextTreeParagraphCursor::next() const {
    const int count = model().paragraphCount();
    if (index() + 1 >= count) {
        return KXSharedPtr<KXTextParagraphCursor>();
    }
    const KXTextTreeParagraph *node = treeParagraph(index());
    if (node == nullptr) {
        return KXSharedPtr<KXTextParagraphCursor>();
    }
    if (node->isOpen() && !node->children().empty()) {
        return cursor(model(), index() + 1);
    }
    for (const KXTextTreeParagraph *parent = node->parent(); parent != nullptr;
         node = parent, parent = parent->parent()) {
        if (!parent->children().empty() && parent->children().back() != node) {
            for (int i = index() + 1; i < count; ++i) {
                const KXTextTreeParagraph *candidate = treeParagraph(i);
                if (candidate != nullptr && candidate->parent() == parent) {
                    return cursor(model(), i);
                }
            }
            return KXSharedPtr<KXTextParagraphCursor>();
        }
    }
    return KXSharedPtr<KXTextParagraphCursor>();
}

KXSharedPtr<KXTextParagraphCursor> KXTextTreeParagraphCursor::previous() const {
    if (isFirst()) {
        return KXSharedPtr<KXTextParagraphCursor>();
    }
    const KXTextTreeParagraph *node = treeParagraph(index());
    const KXTextTreeParagraph *before = treeParagraph(index() - 1);
    if (node == nullptr || before == nullptr) {
        return KXSharedPtr<KXTextParagraphCursor>();
    }
    if (before == node->parent()) {
        return cursor(model(), index() - 1);
    }
    // The node shown just above is the outermost closed ancestor of the
    // paragraph before, or that paragraph itself.
    const KXTextTreeParagraph *shown = before;
    for (const KXTextTreeParagraph *ancestor = before->parent();
         ancestor != nullptr && ancestor != node->parent(); ancestor = ancestor->parent()) {
        if (!ancestor->isOpen()) {
            shown = ancestor;
        }
    }
    for (int i = index() - 1; i >= 0; --i) {
        if (treeParagraph(i) == shown) {
            return cursor(model(), i);
        }
    }
    return KXSharedPtr<KXTextParagraphCursor>();
}
