/*
 * Holds the one shared set of hooks and registers how the favourites and recent-books screens are
 * made. Installation has to come before a screen opens a picture or reports a message through
 * them.
 */
#include "FavouriteRecentHooks.h"

#include <QWidget>

#include "FavouriteFile.h"
#include "MainWindow.h"
#include "MessageDialog.h"
#include "RecentFile.h"
#include "ScreenOpeners.h"

FavouriteRecentHooks &favouriteRecentHooks() {
    // Built on first use, so it is ready even for a call made during static initialisation.
    static FavouriteRecentHooks hooks;
    return hooks;
}

void installFavouriteAndRecentScreens() {
    ScreenOpeners::screenFactories[FavouriteFile::Status] = [](int) -> QWidget * {
        return new FavouriteFile;
    };
    ScreenOpeners::screenFactories[RecentFile::Status] = [](int) -> QWidget * {
        return new RecentFile;
    };
    FavouriteRecentHooks &hooks = favouriteRecentHooks();
    hooks.openPhotoView = [](const QString &path) {
        if (!screenOpeners.openPhotoView(path, 0)) {
            return false;
        }
        // The frame's update broadcasts reach the view too.
        if (MainWindowPtr != nullptr && PhotoViewWidget != nullptr &&
            PhotoViewWidget->metaObject()->indexOfSlot("update_slot(int)") >= 0) {
            // Connected by name because the slot is looked up at run time; the test above avoids a
            // failed connect on a view without it.
            QObject::connect(MainWindowPtr, SIGNAL(update_signal(int)), PhotoViewWidget,
                             SLOT(update_slot(int)));
        }
        return true;
    };
    hooks.showMessage = [](int kind, const QString &text) {
        auto *message = new MessageDialog(nullptr, kind);
        message->setMessageText(text);
        message->setVisible(true);
        message->exec();
        // With no parent to own it, the dialog is deleted by hand once exec returns.
        delete message;
    };
}
