/*
 * Runs the information dialog on the current book and, once it is accepted, opens that book again
 * and redraws.
 */
#include "ShowBookInfoAction.h"

#include "BookInfoDialog.h"
#include "Folivant.h"
#include "KXOptionsDialog.h"

void ShowBookInfoAction::run() {
    Folivant *application = Folivant::instance();
    const KXSharedPtr<BookRecord> book = application->currentBook();
    // No book open: nothing to show.
    if (book.isNull()) {
        return;
    }
    // Declared outside the block so that the answer outlives the dialog, which is destroyed before
    // the book is reopened.
    bool accepted = false;
    {
        BookInfoDialog dialog(book);
        accepted = !dialog.dialog().isNull() && dialog.dialog()->run();
    }
    if (accepted) {
        application->openBook(book);
        application->refreshWindow();
    }
}
