#ifndef LISTWINDOWHOOKS_H
#define LISTWINDOWHOOKS_H

#include <QString>
#include <QStringList>

#include <functional>

class ListWindow;

// The shelf information of one book file, as the reading window's bridge
// gives it: the book's id in the books database (also its key in the cover
// databases; 0 when it has none), title, author ("Unknown Author" when the
// book names none), whether the information was read from the file and
// stored during the call, and the file's size in bytes.
struct ShelfBookInfo {
    int bookId = 0;
    QString title;
    QString author;
    int newInfo = 0;
    int fileSize = 0;
};

// What the list shelf asks of its neighbours besides the shelves' services
// (opening a book or a package, ShelfServices): the reading window's book
// information, the pop-up menu, the cover databases and the package
// search. The device program installs them;
// tests put recording stand-ins in their place. Unset entries fall back to
// the defaults described with each.
struct ListWindowHooks {
    // Fills the information of the book at path (descriptionMode 0 for the
    // list rows, 1 for the face list, 2 for the face roll). Default: no
    // record (id 0), "Unknown Author" and the file's size.
    std::function<void(const QString &path, ShelfBookInfo &info, int descriptionMode)>
        getShelfBookInfo;
    // Runs the shelf's pop-up main menu of the kind modally, its view
    // entries connected to the shelf's menu_slot. Default: the list
    // screens' menu run.
    std::function<void(ListWindow *shelf, int kind)> runMenu;
    // The check that puts the master cover databases on the card and the
    // flash. Default: ensureCoverDatabases.
    std::function<void()> ensureCoverDatabases;
    // The package files of a shelf kind (6, 29, 30) on the card and the
    // flash, in walk order; the search also leaves them in the package list
    // file for the file search. Default: the package walk, any letter case.
    std::function<QStringList(int status)> listPackages;
    // Shows the "Update Data,please waiting..." message until it closes
    // itself. Default: the message dialog of kind 46.
    std::function<void(const QString &text)> showUpdateMessage;
    // Flushes the file systems. Default: a flush asked for, run off the
    // GUI thread (FileSystemFlush).
    std::function<void()> syncFileSystems;
};

// The hooks every list shelf uses.
ListWindowHooks &listWindowHooks();
// Puts the defaults back in place of every hook.
void resetListWindowHooks();

// Makes the list shelf the screen of the Books, newspaper, finance and
// life items while BOOKSTACK is 1 (the shelves' screen table asks for it).
// The device program calls it once at start, with installShelfScreens.
void installListWindowScreens();

#endif // LISTWINDOWHOOKS_H
