#ifndef MUSICPICTURES_H
#define MUSICPICTURES_H

// Makes the music screens' pictures (the player's cover, track-line icons
// and key pictures, the playlist's play mark) reachable as ":/image/...".
// They are compiled into an object of their own that nothing else names, so
// a screen registers them before it loads its first picture.
void useMusicPictures();

#endif // MUSICPICTURES_H
