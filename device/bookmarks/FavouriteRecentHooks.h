#ifndef FAVOURITERECENTHOOKS_H
#define FAVOURITERECENTHOOKS_H

#include <QString>

#include <functional>

class QWidget;

// What the favourites and recent-books screens hand a chosen file to: the
// reading window, the picture view, the music player and the store-package
// handler, and the message and menu they run. They belong to neighbouring
// screens, so the screens reach them only through these hooks;
// installFavouriteAndRecentScreens() fills them with the frame's own. An
// empty hook does nothing.
struct FavouriteRecentHooks {
    // Opens folder/fileName in the reading window over parent.
    std::function<void(const QString &folder, const QString &fileName, QWidget *parent)> openEbook;
    // Opens one picture; false when the view refused it and made nothing.
    std::function<bool(const QString &path)> openPhotoView;
    // Plays folder/fileName in the music player, opening it when needed.
    std::function<void(const QString &folder, const QString &fileName)> setMusicName;
    // Opens the store package fileName of folder (ending in "/"); the
    // handler lives as a child of parent.
    std::function<void(QWidget *parent, const QString &fileName, const QString &folder)>
        openPackage;
    // Shows a message of a kind with a text, modally until it closes itself.
    std::function<void(int kind, const QString &text)> showMessage;
    // Runs the pop-up main menu of a kind modally over the screen; -1 when
    // the frame closed the screens meanwhile (the screen then touches
    // nothing of its own).
    std::function<int(int kind)> runMenu;
};

// The hooks both screens use.
FavouriteRecentHooks &favouriteRecentHooks();

// Lets the frame's openers make the favourites (status 10) and the recent
// books (status 9) screens, and fills the hooks with the frame's reading
// window, picture view, store-package handler, message dialog and pop-up
// menu. The music player's hook is the program's to install (its screen is
// not the frame's). The program calls it once at start-up.
void installFavouriteAndRecentScreens();

#endif // FAVOURITERECENTHOOKS_H
