#ifndef MUSICFRAMEHOOKS_H
#define MUSICFRAMEHOOKS_H

// What the music engine needs of the device frame, installed by the frame
// at start-up (the frame's globals are its own): the screens' playback
// state, whether the frame has already handled a card removal, and its
// codec switch. Unset hooks read as stopped, not handled, nothing to do.
struct MusicFrameHooks {
    int (*playing)() = nullptr;              // `playing`: 0, 1 playing, 2 paused
    void (*setPlaying)(int state) = nullptr; // writes `playing`
    bool (*cardRemovalHandled)() = nullptr;  // `SdCardnotPluginFlag` is 1
    void (*soundCodecOn)() = nullptr;        // `soundCodecOn`

    int playingState() const { return playing ? playing() : 0; }
};

// The hooks in use; the frame fills them in.
MusicFrameHooks &musicFrameHooks();

#endif // MUSICFRAMEHOOKS_H
