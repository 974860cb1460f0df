#include "ShelfServices.h"

#include "Ebook_Function.h"
#include "MainMenu.h"
#include "MainWindow.h"
#include "ReadVQKInfoHandle.h"

namespace {

std::function<void()> shelfServicesMainWindowItem(void (MainWindow::*item)()) {
    return [item] {
        if (MainWindowPtr != nullptr) {
            (MainWindowPtr->*item)();
        }
    };
}

ShelfServices shelfServicesDefaults() {
    ShelfServices services;
    services.openEbook = [](const QString &folder, const QString &fileName, QWidget *shelf) {
        if (Ebook_Function::hooks.openEbook) {
            Ebook_Function::hooks.openEbook(folder, fileName, shelf);
        }
    };
    services.openPackage = [](QWidget *shelf, const QString &fileName, const QString &folder) {
        // The handler stays a child of the shelf until the shelf goes.
        ReadVQKInfoHandle *handler = new ReadVQKInfoHandle(shelf);
        handler->openPackage(fileName, folder);
    };
    services.runMainMenu = [](int kind) { return runListScreenMenu(kind) != -1; };
    services.openBookStore = shelfServicesMainWindowItem(&MainWindow::goTo_BookStore);
    services.openNewspaperStore = shelfServicesMainWindowItem(&MainWindow::goTo_NewspaperStore);
    services.openFinances = shelfServicesMainWindowItem(&MainWindow::goTo_QuilloFinances);
    services.openLife = shelfServicesMainWindowItem(&MainWindow::goTo_QuilloLife);
    return services;
}

} // namespace

ShelfServices &shelfServices() {
    static ShelfServices services = shelfServicesDefaults();
    return services;
}

void resetShelfServices() {
    shelfServices() = shelfServicesDefaults();
}
