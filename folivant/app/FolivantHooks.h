#ifndef FOLIVANTHOOKS_H
#define FOLIVANTHOOKS_H

#include <vector>

#include "PagePosition.h"

// What the reading application needs of the device's reading window, which
// installs these once it exists. An empty entry answers as stated.
struct FolivantHooks {
    // The page starts stored for a book (its PageRef rows) in page order;
    // false when the database cannot be read. Empty: none stored.
    bool (*readPageStarts)(int bookId, std::vector<PagePosition> &starts) = nullptr;
    // Repaint of the engine's view in the reading window. Empty: nothing.
    void (*repaintEngineView)() = nullptr;

    // DecodeMenuLevel: the reading window's open menu level. Empty: 0.
    int (*menuLevel)() = nullptr;

    static FolivantHooks &installed();
};

#endif // FOLIVANTHOOKS_H
