#include "ListWindowHooks.h"

#include <QFileInfo>

#include <unistd.h>

#include "CoverDatabaseCheck.h"
#include "Ebook_Function.h"
#include "ListWindow.h"
#include "MainWindow.h"
#include "MessageDialog.h"
#include "PackageWalk.h"
#include "ReadVQKInfoHandle.h"
#include "ScreenOpeners.h"

namespace {

ListWindowHooks listWindowDefaultHooks() {
    ListWindowHooks hooks;
    hooks.getShelfBookInfo = [](const QString &path, ShelfBookInfo &info, int) {
        info = ShelfBookInfo();
        info.author = QStringLiteral("Unknown Author");
        info.fileSize = int(QFileInfo(path).size());
    };
    hooks.openEbook = [](const QString &folder, const QString &fileName, QWidget *parent, int) {
        if (Ebook_Function::hooks.openEbook) {
            Ebook_Function::hooks.openEbook(folder, fileName, parent);
        }
    };
    hooks.openPackage = [](ReadVQKInfoHandle *handler, const QString &fileName,
                           const QString &folder) { handler->openPackage(fileName, folder); };
    hooks.ensureCoverDatabases = [] { ::ensureCoverDatabases(); };
    hooks.listPackages = [](int status) {
        return PackageWalk::toTexts(
            PackageWalk::rebuildList(status, PackageWalk::Letters::AnyCase));
    };
    hooks.showUpdateMessage = [](const QString &text) {
        auto *message = new MessageDialog(nullptr, 46);
        message->setMessageText(text);
        message->setVisible(true);
        message->exec();
        delete message;
    };
    hooks.syncFileSystems = [] { ::sync(); };
    hooks.busyMarkRow = [] { return int(HomeMarkPosition); };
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
    for (int status : {1, 6, 29, 30}) {
        ScreenOpeners::ScreenFactory before = ScreenOpeners::screenFactories[status];
        ScreenOpeners::screenFactories[status] = [before](int current) -> QWidget * {
            if (BOOKSTACK == 1) {
                return new ListWindow();
            }
            return before ? before(current) : nullptr;
        };
    }
}
