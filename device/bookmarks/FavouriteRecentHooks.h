#ifndef FAVOURITERECENTHOOKS_H
#define FAVOURITERECENTHOOKS_H

#include <QString>

#include <functional>

class QWidget;

// What the favourites screen hands a chosen file to besides what every
// bookmark screen uses (BookmarkScreenHooks: the reading window, the
// store-package handler, the pop-up menu): the picture view, the music
// player and the message it shows. They belong to neighbouring screens, so
// the screen reaches them only through these hooks;
// installFavouriteAndRecentScreens() fills them with the frame's own. An
// empty hook does nothing.
struct FavouriteRecentHooks {
    // Opens one picture; false when the view refused it and made nothing.
    std::function<bool(const QString &path)> openPhotoView;
    // Plays folder/fileName in the music player, opening it when needed.
    std::function<void(const QString &folder, const QString &fileName)> setMusicName;
    // Shows a message of a kind with a text, modally until it closes itself.
    std::function<void(int kind, const QString &text)> showMessage;
};

// The hooks both screens use.
FavouriteRecentHooks &favouriteRecentHooks();

// Lets the frame's openers make the favourites (status 10) and the recent
// books (status 9) screens, and fills the hooks with the frame's picture
// view and message dialog. The music player's hook is the program's to
// install (its screen is not the frame's). The program calls it once at
// start-up.
void installFavouriteAndRecentScreens();

#endif // FAVOURITERECENTHOOKS_H
