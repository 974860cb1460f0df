#ifndef OPENEBOOK_H
#define OPENEBOOK_H

#include <QString>

#include "OpenEbookKind.h"

// Opens a book of a folder in the reading window and runs the window's
// modal loop until the book is left: the file is checked and given its way
// of showing (OpenEbookType), its bookmarks and the requested position are
// loaded; it joins the recent books once its window shows it
// (recordOpenedBook). The position text is
// "paragraph,word,char,page" (engine books), "page" (DjVu) or
// "location@@@page" (kit documents); empty opens at the stored place. The
// zoom text is the engine book's font size or the page view's zoom step.
// Returns 2 when the book was refused, 0 once its window has closed.
int openEbook(const QString &folder, const QString &fileName, const QString &positionText,
              const QString &zoomText);

// Called by the reading window once the book it opened shows: the book
// joins the recent books (unless chosen from them, or already there).
void recordOpenedBook();

// The user manual, which opens in its own form (no recent record, no
// bookmarks, at its first page).
QString userManualPath();

// A bookmark's or caller's position text of the open type, split into its
// fields: engine books four numbers, kit documents the location text and
// the page (the text is split at its last three "@", so a location holding
// "@" keeps it). False for a text of another shape.
struct OpenEbookPosition {
    int paragraph = -1;
    int word = -1;
    int character = -1;
    int page = 0;
    QString location;
};
bool parseOpenEbookPosition(int type, const QString &text, OpenEbookPosition &position);

#endif // OPENEBOOK_H
