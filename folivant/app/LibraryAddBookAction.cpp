#include "LibraryAddBookAction.h"

#include "AddBookAction.h"

void LibraryAddBookAction::run() {
    AddBookAction(myModes).run();
}
