#ifndef SHELFSERVICES_H
#define SHELFSERVICES_H

#include <QString>

#include <functional>

class QWidget;

// What the shelves hand over to other screens: the reading window, the
// store-package handler, the pop-up main menu and the four stores. Each
// starts as the device program's own service (the reading bridge's
// openEbook, a ReadVQKInfoHandle made as the shelf's child, the list
// screens' menu run, the main window's store items); tests put recording
// stand-ins in their place.
struct ShelfServices {
    // Opens the book fileName of folder in the reading window over shelf.
    std::function<void(const QString &folder, const QString &fileName, QWidget *shelf)> openEbook;
    // Opens the store package fileName of folder (a host path ending in
    // "/") through a package handler that lives as the shelf's child.
    std::function<void(QWidget *shelf, const QString &fileName, const QString &folder)> openPackage;
    // Runs the pop-up main menu of a kind modally; false when a card
    // change closed the screens meanwhile.
    std::function<bool(int kind)> runMainMenu;
    // The four stores of the book-town screen.
    std::function<void()> openBookStore;
    std::function<void()> openNewspaperStore;
    std::function<void()> openFinances;
    std::function<void()> openLife;
};

// The services every shelf uses.
ShelfServices &shelfServices();
// Puts the device program's own services back.
void resetShelfServices();

#endif // SHELFSERVICES_H
