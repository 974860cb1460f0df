/*
 * Steps between neighbouring paragraphs by index within one text; an empty pointer tells the
 * caller that the text has ended on that side.
 */
#include "KXTextPlainParagraphCursor.h"

#include "KXTextModel.h"
#include "KXTextParagraph.h"

bool KXTextPlainParagraphCursor::isLast() const {
    // Tested first, since paragraphKind() needs a paragraph that exists.
    return index() + 1 >= model().paragraphCount() ||
           paragraphKind(index() + 1) == KXTextParagraph::END_OF_TEXT_PARAGRAPH;
}

KXSharedPtr<KXTextParagraphCursor> KXTextPlainParagraphCursor::previous() const {
    return isFirst() ? KXSharedPtr<KXTextParagraphCursor>() : cursor(model(), index() - 1);
}

KXSharedPtr<KXTextParagraphCursor> KXTextPlainParagraphCursor::next() const {
    return isLast() ? KXSharedPtr<KXTextParagraphCursor>() : cursor(model(), index() + 1);
}
