#ifndef KXTEXTTREEPARAGRAPHCURSOR_H
#define KXTEXTTREEPARAGRAPHCURSOR_H

#include "KXTextParagraphCursor.h"

class KXTextTreeParagraph;

// A paragraph of a tree model (the table of contents): moving skips the
// children of closed nodes.
class KXTextTreeParagraphCursor : public KXTextParagraphCursor {
public:
    KXTextTreeParagraphCursor(const KXTextModel &model, int index)
        : KXTextParagraphCursor(model, index) {}

    bool isLast() const override;
    KXSharedPtr<KXTextParagraphCursor> previous() const override;
    KXSharedPtr<KXTextParagraphCursor> next() const override;

private:
    const KXTextTreeParagraph *treeParagraph(int i) const;
};

#endif // KXTEXTTREEPARAGRAPHCURSOR_H
