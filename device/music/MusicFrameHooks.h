#ifndef MUSICFRAMEHOOKS_H
#define MUSICFRAMEHOOKS_H

#include <QString>

class QPushButton;
class QWidget;

// What the music player needs of the device frame and of the main menu,
// which own these values and widgets; they install their own at start-up.
// Until then the defaults below stand in: the playback state in a variable
// of its own, no card removal handled, battery level 5, the frame's font
// family, and plain push buttons for the main menu's `QCustButton` (made,
// labelled and given their picture by path).
struct MusicFrameHooks {
    int (*playing)();                            // `playing`: 0 stopped, 1 playing, 2 paused
    void (*setPlaying)(int state);               // writes `playing`
    bool (*cardRemovalHandled)();                // `SdCardnotPluginFlag` is 1
    void (*soundCodecOn)();                      // `soundCodecOn`; null does nothing
    int (*batteryLevel)();                       // `BatteryLevelIndex`, 0 to 5
    QString (*fontFamily)();                     // `DeviceFontFamily`
    QPushButton *(*makeButton)(QWidget *parent); // a `QCustButton`
    void (*setButtonText)(QPushButton *button, const QString &text);    // `QCustButton::setText`
    void (*setButtonPicture)(QPushButton *button, const QString &path); // `setPixmap`
    // Runs the main menu of a kind placed by a row (`MenuFlag`,
    // `MenuAnchorRow`, `setMenuFlag` around a modal `MainMenu`); the stand-in
    // runs nothing.
    void (*runMainMenu)(int kind, int row);
    // Repaints and shows the screen of a status value (`reshowBookShelf`
    // and its kind); false when the status names none of them.
    bool (*reshowScreen)(int status);
    // The status from which a menu entry opened the playlist
    // (`MusicPlaylistReturnStatus`, 255 after back).
    int (*returnStatus)();
    void (*setReturnStatus)(int status);

    MusicFrameHooks();
    int playingState() const { return playing(); }
};

// The hooks in use; the frame fills them in.
MusicFrameHooks &musicFrameHooks();

#endif // MUSICFRAMEHOOKS_H
