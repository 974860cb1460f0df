#ifndef SHELFSCREENS_H
#define SHELFSCREENS_H

#include <QWidget>

#include <functional>

// The shelf screens in the frame's screen table: the Books item (status 1)
// and the newspaper, finance and life items (6, 29, 30) make the cover-tile
// book shelf and the newspaper shelf with BOOKSTACK 0 and the list shelf
// with BOOKSTACK 1; the book-town item (26) makes the book-town screen.
class ShelfScreens {
public:
    // Puts the shelves' factories into ScreenOpeners::screenFactories; the
    // device program calls it once before the main window is shown.
    static void install();

    // The list shelf's maker (BOOKSTACK 1), given the status it serves;
    // the list shelf's code sets it. Unset, those items keep their
    // stand-ins.
    static std::function<QWidget *(int status)> listWindowFactory;

    // The shelf half of the pop-up menu's shelf actions: the cover-tile
    // book shelf (BookShelfWidget) or the newspaper shelf
    // (NewspaperShelfWidget) starts marking for the favourites, or goes to
    // a page. False when that shelf is not there (the list shelf of
    // BOOKSTACK 1 answers its own).
    static bool bookShelfSelectForFavourite();
    static bool bookShelfGotoPage(int page);
    static bool newspaperShelfSelectForFavourite();
    static bool newspaperShelfGotoPage(int page);

    // The screen of a status as the factories make it (null for a status
    // that is not a shelf's, or a list shelf without its maker).
    static QWidget *make(int status);
};

// The installer under the name the program's start calls.
void installShelfScreens();

#endif // SHELFSCREENS_H
