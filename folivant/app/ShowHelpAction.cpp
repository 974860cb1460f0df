/*
 * Finds a help book through the library's records and shows it in book-text mode, or reports an
 * error and changes neither book nor mode.
 */
#include "ShowHelpAction.h"

#include "BookRecordUtil.h"
#include "Folivant.h"
#include "KXDialogManager.h"
#include "KXLibrary.h"

void ShowHelpAction::run() {
    KXSharedPtr<BookRecord> book =
        getBookForFile(Folivant::helpFileName(KXLibrary::language()), true);
    // Null also covers a help file that does not exist, since the look-up checks the file.
    if (book.isNull()) {
        book = getBookForFile(Folivant::helpFileName("en"), true);
    }
    if (book.isNull()) {
        // The headless manager stands in while no dialogs are installed.
        KXDialogManager::Instance().errorBoxByKey("noHelpBox");
        return;
    }
    Folivant *application = Folivant::instance();
    application->openBook(book);
    application->setMode(Folivant::BookTextMode);
    application->refreshWindow();
}
