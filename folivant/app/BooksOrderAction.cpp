/*
 * Shows the library tree that showLibraryView() picks.
 */
#include "BooksOrderAction.h"

#include "Folivant.h"

void BooksOrderAction::run() {
    Folivant::instance()->showLibraryView();
}
