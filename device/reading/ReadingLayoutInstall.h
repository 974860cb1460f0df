#ifndef READINGLAYOUTINSTALL_H
#define READINGLAYOUTINSTALL_H

#include <QString>

class ContentsModel;

// What the engine's layout and page count read of the open book: its kind
// (CHM, ".htm", FictionBook), its line spacing and model row size, the
// contents model its sections start from (given by contents) and the
// layout-failure flag. Part of installReadingWindow; kxtool calls it too,
// so that it lays a book out as the device does. Kept apart from the
// window's installers, which bring in the page view, the books database
// and the frame: kxtool's layout program links this alone.
void installReadingLayout(const ContentsModel *(*contents)());

// The open book's kind and row size as the reading window sets them when
// it opens the file at path (for kxtool, which opens books without the
// window).
void setReadingBookKind(const QString &path);

// 1 after the layout met a line it cannot build: the book view paints
// nothing more. Cleared as a book opens.
extern unsigned char DecodeExitFlag;

#endif // READINGLAYOUTINSTALL_H
