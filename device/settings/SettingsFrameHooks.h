#ifndef SETTINGSFRAMEHOOKS_H
#define SETTINGSFRAMEHOOKS_H

#include <QString>

#include <functional>

// What the settings operations need of the frame and the music player: the
// board's configuration, music stopped before a format or a reset, and the
// media index rebuilt after a format. The frame fills them at start-up;
// empty members do nothing (no music, no index).
struct SettingsFrameHooks {
    bool board2416 = true;     // the S3C2416 board
    bool flashUbi = true;      // its user flash is a UBI volume
    bool oldUbiModule = false; // the kernel wants ubi.ko rather than ubi_8k.ko
    // The playback state: 0 stopped, 1 playing, 2 paused.
    std::function<int()> musicState;
    // Stops playback and closes the player running in the background.
    std::function<void()> stopMusic;
    // Rebuilds the media index and its counts.
    std::function<void()> rebuildMediaIndex;
    // The battery picture the title bar shows, and whether a card is in.
    std::function<QString()> batteryImage;
    std::function<bool()> cardPresent;
};

SettingsFrameHooks &settingsFrameHooks();

#endif // SETTINGSFRAMEHOOKS_H
