#ifndef LISTWINDOWHOOKS_H
#define LISTWINDOWHOOKS_H

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;
class ReadVQKInfoHandle;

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

// What the list shelf asks of its neighbours: the reading window (book
// information, opening a book), the store-package handler, the cover
// databases and the package search. The device program installs them;
// tests put recording stand-ins in their place. Unset entries fall back to
// the defaults described with each.
struct ListWindowHooks {
    // Fills the information of the book at path (descriptionMode 0 for the
    // list rows, 1 for the face list, 2 for the face roll). Default: no
    // record (id 0), "Unknown Author" and the file's size.
    std::function<void(const QString &path, ShelfBookInfo &info, int descriptionMode)>
        getShelfBookInfo;
    // Opens folder + fileName in the reading window over parent, its busy
    // marker beside the screen row busyRow (0 to 11). Default: the reading
    // bridge's openEbook.
    std::function<void(const QString &folder, const QString &fileName, QWidget *parent,
                       int busyRow)>
        openEbook;
    // The screen row (0 to 11) of the home item the shelf is opened from,
    // beside which it shows its busy marker. Default: the home screen's
    // position.
    std::function<int()> busyMarkRow;
    // Opens a store package of folder (with its trailing "/") through the
    // package handler the shelf made for it. Default: the handler's
    // openPackage.
    std::function<void(ReadVQKInfoHandle *handler, const QString &fileName, const QString &folder)>
        openPackage;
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
    // Flushes the file systems. Default: sync().
    std::function<void()> syncFileSystems;
};

// The hooks every list shelf uses.
ListWindowHooks &listWindowHooks();
// Puts the defaults back in place of every hook.
void resetListWindowHooks();

// Makes the list shelf the screen of the Books item (status 1, while
// BOOKSTACK is 1) and of the newspaper, finance and life items (6, 29, 30,
// while BOOKSTACK is 1); other settings keep the screen that was installed
// before. The device program calls it once at start.
void installListWindowScreens();

#endif // LISTWINDOWHOOKS_H
