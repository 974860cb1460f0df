/*
 * Supplies the list shelf's outside calls as replaceable functions and gives them working
 * defaults. One shared set is built on first use, and shelf code fetches it through
 * listWindowHooks at the time of a call, so a replaced hook takes effect from the next call.
 * Resetting assigns a new default set into the same object, which keeps references already held
 * valid. A separate installer registers the shelf with the screen table.
 */
#include "ListWindowHooks.h"

#include <QFileInfo>

#include "CoverDatabaseCheck.h"
#include "FileSystemFlush.h"
#include "ListWindow.h"
#include "MainMenu.h"
#include "MessageDialog.h"
#include "PackageWalk.h"
#include "ShelfScreens.h"

namespace {

ListWindowHooks listWindowDefaultHooks() {
    ListWindowHooks hooks;
    hooks.getShelfBookInfo = [](const QString &path, ShelfBookInfo &info, int) {
        info = ShelfBookInfo();
        info.author = QStringLiteral("Unknown Author");
        info.fileSize = int(QFileInfo(path).size());
    };
    hooks.runMenu = [](ListWindow *shelf, int kind) {
        runListScreenMenu(kind, shelf, [](MainMenu *menu, QObject *receiver) {
            auto *list = static_cast<ListWindow *>(receiver);
            list->menuwidget = menu;
            QObject::connect(menu, &MainMenu::bookShelf_signal, list, &ListWindow::menu_slot);
        });
    };
    hooks.ensureCoverDatabases = [] { ::ensureCoverDatabases(); };
    hooks.listPackages = [](int status) {
        return PackageWalk::toTexts(
            PackageWalk::rebuildList(status, PackageWalk::Letters::AnyCase));
    };
    hooks.showUpdateMessage = [](const QString &text) {
        auto *message = new MessageDialog(nullptr, 46);
        message->setMessageText(text);
        message->setVisible(true);
        // exec blocks until the dialog closes, so it can be deleted straight after.
        message->exec();
        delete message;
    };
    hooks.syncFileSystems = [] { FileSystemFlush::request(); };
    return hooks;
}

} // namespace

ListWindowHooks &listWindowHooks() {
    static ListWindowHooks hooks = listWindowDefaultHooks();
    return hooks;
}

void resetListWindowHooks() {
    listWindowHooks() = listWindowDefaultHooks();
}

void installListWindowScreens() {
    ShelfScreens::listWindowFactory = [](int) -> QWidget * { return new ListWindow(); };
}
