#ifndef READINGWINDOWINSTALL_H
#define READINGWINDOWINSTALL_H

#include <QString>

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

// What the engine's layout and page count read of the open book: its kind
// (CHM, ".htm", FictionBook), its line spacing and model row size, the
// contents model its sections start from and the layout-failure flag.
// Part of installReadingWindow; kxtool calls it too, so that it lays a book
// out as the device does.
void installReadingLayout();

// The open book's kind and row size as the reading window sets them when
// it opens the file at path (for kxtool, which opens books without the
// window).
void setReadingBookKind(const QString &path);

// 1 after the layout met a line it cannot build: the book view paints
// nothing more. Cleared as a book opens.
extern unsigned char DecodeExitFlag;

#endif // READINGWINDOWINSTALL_H
