#ifndef MUSICSTOP_H
#define MUSICSTOP_H

// The one way the frame silences the song: the player's own stop (CStop),
// which ends the playback threads so that the song's file is closed before
// its storage goes (card out, lent to a PC) or the codec is powered off;
// then nothing counts as playing (`playing` 0, `PlayerTrackIndex` -1). The
// player screen stays as it is: closing or deleting it is the caller's.
void stopMusicPlayer();

#endif // MUSICSTOP_H
