#include "ScrollToStartOfTextAction.h"

#include "BookTextView.h"
#include "Folivant.h"
#include "KXTextParagraphCursor.h"

bool ScrollToStartOfTextAction::isAtSectionStart() {
    Folivant *application = Folivant::instance();
    if (application == nullptr) {
        return false;
    }
    const KXTextCursor &start = application->bookTextView().area.startCursor;
    if (start.isNull() || start.elementIndex() != 0 || start.charIndex() != 0) {
        return false;
    }
    return start.paragraphCursor()->isFirst();
}

bool ScrollToStartOfTextAction::isEnabled() const {
    return isVisible() && !isAtSectionStart();
}

void ScrollToStartOfTextAction::run() {
    Folivant::instance()->bookTextView().toSectionStart();
}
