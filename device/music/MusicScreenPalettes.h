#ifndef MUSICSCREENPALETTES_H
#define MUSICSCREENPALETTES_H

#include <QPalette>

// The palettes of the music screens: black on white for the screen, white
// text for what stands on the black title bar.
class MusicScreenPalettes {
public:
    // The base palette with window and button white, their texts black, in
    // the active and the inactive group.
    static QPalette screen(QPalette base);
    // The default palette with white window text in both groups.
    static QPalette whiteText();
};

#endif // MUSICSCREENPALETTES_H
