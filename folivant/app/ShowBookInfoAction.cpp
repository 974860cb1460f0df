#include "ShowBookInfoAction.h"

#include "Folivant.h"
#include "FolivantHooks.h"

void ShowBookInfoAction::run() {
    Folivant *application = Folivant::instance();
    const KXSharedPtr<BookRecord> book = application->currentBook();
    bool (*dialog)(const KXSharedPtr<BookRecord> &) = FolivantHooks::installed().bookInfoDialog;
    // No book open, or no dialog on this device: nothing to show.
    if (book.isNull() || dialog == nullptr) {
        return;
    }
    if (dialog(book)) {
        application->openBook(book);
        application->refreshWindow();
    }
}
