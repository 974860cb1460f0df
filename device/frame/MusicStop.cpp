#include "MusicStop.h"

#include <QMetaObject>
#include <QWidget>

#include "MainWindow.h"
#include "ScreenOpeners.h"

void stopMusicPlayer() {
    // The player screen lives above the frame: it is reached through its
    // slot, which a stand-in screen does not have. Hiding or deleting the
    // player leaves the song playing, so the stop comes before either.
    QWidget *player = MusicPlayerWidget;
    if (player != nullptr && player->metaObject()->indexOfMethod("CStop()") >= 0) {
        QMetaObject::invokeMethod(player, "CStop", Qt::DirectConnection);
    }
    playing = 0;
    PlayerTrackIndex = -1;
}
