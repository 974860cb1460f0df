#ifndef KXTEXTPLAINPARAGRAPHCURSOR_H
#define KXTEXTPLAINPARAGRAPHCURSOR_H

#include "KXTextParagraphCursor.h"

// A paragraph of a plain model: the paragraphs follow each other in index
// order, and an end-of-text paragraph separates texts.
class KXTextPlainParagraphCursor : public KXTextParagraphCursor {
public:
    KXTextPlainParagraphCursor(const KXTextModel &model, int index)
        : KXTextParagraphCursor(model, index) {}

    bool isLast() const override;
    KXSharedPtr<KXTextParagraphCursor> previous() const override;
    KXSharedPtr<KXTextParagraphCursor> next() const override;
};

#endif // KXTEXTPLAINPARAGRAPHCURSOR_H
