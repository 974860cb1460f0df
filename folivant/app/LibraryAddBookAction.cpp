#include "LibraryAddBookAction.h"

#include "FolivantHooks.h"

void LibraryAddBookAction::run() {
    void (*addBook)() = FolivantHooks::installed().addBook;
    if (addBook != nullptr) {
        addBook();
    }
}
