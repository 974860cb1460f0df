#ifndef BOOKMARKGLOBALS_H
#define BOOKMARKGLOBALS_H

#include <QString>

// What the bookmarks list hands the bookmark detail screen, plain globals of
// the GUI thread. The list mode itself is the menu's BookMarksListMode
// (0 books with bookmarks, 1 authors, 2 series).

// The status of the screen the bookmarks list was opened from; in the
// author and series lists it chooses the books database (1 books.db,
// 6 newspaper.db, 29 finance.db, 30 life.db).
extern int tmpSystemStatus;
// The bookmark file (name and folder) of the chosen book's first bookmark,
// and later of the bookmark chosen on the detail screen.
extern QString bookMarkDescriptionBmkName;
extern QString bookMarkDescriptionBmkDir;
// The id of the chosen author or series.
extern int bookMarkDescriptionItemId;
// How the next detail screen is made: 1 from the bookmarks list, 2 from the
// reading window, and the path of the book it shows.
extern int bookMarkDescriptionEnterFrom;
extern QString bookMarkDescriptionBookPath;
// The position slot of the row opened on the detail screen (2 x row + 2),
// which the reading window reads when it opens.
extern int bookMarkDescriptionOpenPosition;

// The books database of a status value ("" for none).
QString bookmarkDatabaseForStatus(int status);

#endif // BOOKMARKGLOBALS_H
