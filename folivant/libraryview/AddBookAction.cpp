/*
 * Lets the user choose a book file, shows its information dialog, and on acceptance adds the book
 * and opens it through the view hooks.
 */
#include "AddBookAction.h"

#include "BookInfoDialog.h"
#include "BookLibrary.h"
#include "FVFileHandler.h"
#include "KXDialogManager.h"
#include "KXOptionsDialog.h"
#include "LibraryViewHooks.h"

bool AddBookAction::isVisible() const {
    const LibraryViewHooks &hooks = LibraryViewHooks::instance();
    // Modes are bits: with myModes 3, the action shows in modes 1 and 2. Without a mode hook it
    // stays hidden.
    return hooks.mode != nullptr && (hooks.mode() & myModes) != 0;
}

void AddBookAction::run() {
    BookFileFilter filter;
    const KXDialogManager &dialogs = KXDialogManager::Instance();
    KXSharedPtr<KXOpenFileDialog> openDialog = dialogs.createOpenFileDialog("", filter);
    // If the manager supplies an open-file dialog, that dialog does the whole job; the steps below
    // serve managers that return null.
    if (!openDialog.isNull()) {
        openDialog->run();
        return;
    }

    FVFileHandler handler;
    if (!dialogs.selectionDialog("addFileDialog", handler)) {
        return;
    }
    KXSharedPtr<BookRecord> book = handler.chosenBook();
    if (book.isNull()) {
        return;
    }
    BookLibrary &library = BookLibrary::instance();
    // A book the library held before this run stays there when the user
    // cancels; only one this run brought in is taken out again.
    const bool wasInLibrary = handler.chosenWasInLibrary();

    bool accepted = false;
    {
        // The block destroys the information dialog before the book is added or removed.
        BookInfoDialog info(book);
        accepted = !info.dialog().isNull() && info.dialog()->run();
    }
    const LibraryViewHooks &hooks = LibraryViewHooks::instance();
    if (accepted) {
        library.addBook(book);
        if (hooks.openBook != nullptr) {
            hooks.openBook(book);
        }
        if (hooks.setMode != nullptr) {
            hooks.setMode(1);
        }
    } else if (!wasInLibrary) {
        library.removeBook(book);
    }
    LibraryViewHooks::refresh();
}
