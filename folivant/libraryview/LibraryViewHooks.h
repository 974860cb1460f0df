#ifndef LIBRARYVIEWHOOKS_H
#define LIBRARYVIEWHOOKS_H

#include <string>

#include "KXColor.h"

// What the library trees need of the reading application, which sits above
// them: it installs these at start-up. Until then the trees use black text
// on white, highlight nothing and refresh nothing.
struct LibraryViewHooks {
    // Repaints the application window.
    void (*refreshWindow)() = nullptr;
    // The file path of the book being read; empty when none.
    std::string (*currentBookPath)() = nullptr;
    // A reading-view colour by name: "Text", "Background", "highlightedText",
    // "internal".
    KXColor (*color)(const std::string &name) = nullptr;

    static LibraryViewHooks &instance();

    static void refresh();
    static std::string currentPath();
    static KXColor colorByName(const std::string &name);
};

#endif // LIBRARYVIEWHOOKS_H
