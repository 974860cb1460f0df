#include "SearchAction.h"

#include "FVView.h"
#include "Folivant.h"
#include "KXTextView.h"

KXTextView *SearchAction::textView() {
    return Folivant::currentTextView();
}

bool SearchAction::isVisible() const {
    const KXTextView *view = textView();
    if (view == nullptr) {
        return false;
    }
    const auto *readerView = dynamic_cast<const FVView *>(view);
    return readerView == nullptr || readerView->isSearchEnabled();
}
