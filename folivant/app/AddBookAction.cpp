/*
 * Runs the installed add-book hook, or nothing when none is set.
 */
#include "AddBookAction.h"

#include "FolivantHooks.h"

void AddBookAction::run() {
    void (*addBook)() = FolivantHooks::installed().addBook;
    if (addBook != nullptr) {
        addBook();
    }
}
