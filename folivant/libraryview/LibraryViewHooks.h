#ifndef LIBRARYVIEWHOOKS_H
#define LIBRARYVIEWHOOKS_H

#include <string>

#include "BookRecord.h"
#include "KXColor.h"

// What the library trees and book dialogs need of the reading application, which sits above
// them: it installs these at start-up. Until then the trees use black text
// on white, highlight nothing and refresh nothing, and no book is added.
struct LibraryViewHooks {
    // Repaints the application window.
    void (*refreshWindow)() = nullptr;
    // The file path of the book being read; empty when none.
    std::string (*currentBookPath)() = nullptr;
    // A reading-view colour by name: "Text", "Background", "highlightedText",
    // "internal".
    KXColor (*color)(const std::string &name) = nullptr;

    // The application's mode bits (1 book text, 2 footnote, 4 contents,
    // 16 library) and its switch.
    int (*mode)() = nullptr;
    void (*setMode)(int mode) = nullptr;
    // Opens a book for reading.
    void (*openBook)(const KXSharedPtr<BookRecord> &book) = nullptr;
    // The book record of a file; empty when no format reads it.
    KXSharedPtr<BookRecord> (*createBookForFile)(const std::string &path) = nullptr;

    static LibraryViewHooks &instance();

    static void refresh();
    static std::string currentPath();
    static KXColor colorByName(const std::string &name);
};

#endif // LIBRARYVIEWHOOKS_H
