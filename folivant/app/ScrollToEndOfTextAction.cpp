#include "ScrollToEndOfTextAction.h"

#include "BookTextView.h"
#include "Folivant.h"
#include "KXTextParagraphCursor.h"

bool ScrollToEndOfTextAction::isEnabled() const {
    if (!isVisible()) {
        return false;
    }
    const KXTextCursor &end = Folivant::instance()->bookTextView().area.endCursor;
    if (end.isNull() || end.elementIndex() != end.paragraphCursor()->elementCount()) {
        return true;
    }
    return !end.paragraphCursor()->isLast();
}

void ScrollToEndOfTextAction::run() {
    Folivant::instance()->bookTextView().toSectionEnd();
}
