#ifndef READINGWINDOWINSTALL_H
#define READINGWINDOWINSTALL_H

#include "ReadingLayoutInstall.h"

// Connects the reading window to the program: the frame's reading steps
// (opening a book, the main timer's decode, page and recount steps,
// closing the book, the books database before USB storage) and what the
// reading engine and the reading application read of the window (its page,
// its key code and menu level, the paint request, the open book's kind,
// position and bookmarks, the link focus box), what the strip under the
// page shows of the device (the battery) and the interface language the
// book descriptions fall back on. Called once by the program before the
// main window is built.
void installReadingWindow();

// The contents model of the reading application's open book, whose
// entries a CHM book's pages start from: the one the reading window
// installs for the layout (installReadingLayout); null without a book.
const ContentsModel *readingContentsModel();

// The count turned the open book's page at a page key: the reading window
// keeps that page as the place read once the reader stays on it, as it
// does after a key of its own.
void readingPageTurnedByCount();

// Takes the presses waiting on the buttons while a book's first pass runs
// (each answered at once, handed on to the window after the first page):
// between the pass's blocks, and once more as it ends, so that a key
// pressed in its last blocks is answered before the first page too.
void readingTakePressesKeptForTheBook();

#endif // READINGWINDOWINSTALL_H
