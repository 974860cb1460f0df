#ifndef MUSICPLAYER_H
#define MUSICPLAYER_H

// The player thread over the music list: plays the tracks one after
// another by the play mode until stopped, a track fails, or every track of
// the list was skipped in a row. All calls come from the GUI thread.
class MusicPlayer {
public:
    // Powers the codec, sets playing and starts the player thread (after
    // collecting a thread that ended on its own); false when it cannot start.
    static bool startPlayer();
    // Stops playback and waits for the player thread; false when waiting
    // failed. Powers the codec off on the 2416 board.
    static bool stopPlayer();
    // Pauses or resumes, switching the codec off and on again.
    static bool togglePlayerPause();
    // Whether a player thread was started and not yet collected.
    static bool threadExists();

    // Random mode's generator: a fixed seed for tests, 0 for the clock.
    static void setRandomSeed(unsigned seed);
};

#endif // MUSICPLAYER_H
