#ifndef FILEBROWSERACTIONS_H
#define FILEBROWSERACTIONS_H

#include <QString>

// The pop-up menu's actions on the file browser in front (FileBrowserWidget),
// one call each, for the menu's action handler: the marking modes, a page,
// a new folder, and copy, cut and paste through the file operations. Each
// does nothing while there is no browser.
class FileBrowserActions {
public:
    static void selectForDelete();
    static void selectMode5();
    static void selectMode6();
    static void selectForFavourite();
    // A page from 1 to the browser's page count; any other is ignored.
    static void gotoPage(int page);
    static void newFolder(const QString &name);
    // Copy and cut empty the marks and let the reader mark what goes; the
    // paste puts it into the folder shown.
    static void copy();
    static void cut();
    static void paste();
};

#endif // FILEBROWSERACTIONS_H
