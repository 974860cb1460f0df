#include "OpenPreviousBookAction.h"

#include "BookLibrary.h"
#include "Folivant.h"

bool OpenPreviousBookAction::isVisible() const {
    const Folivant *application = Folivant::instance();
    if (application == nullptr || (application->mode() != Folivant::BookTextMode &&
                                   application->mode() != Folivant::ContentsMode)) {
        return false;
    }
    return BookLibrary::instance().recentBooks().size() > 1;
}

void OpenPreviousBookAction::run() {
    const KXSharedPtr<BookRecord> book = BookLibrary::instance().recentBooks()[1];
    Folivant *application = Folivant::instance();
    application->openBook(book);
    application->refreshWindow();
    application->emptyRefreshHook();
}
