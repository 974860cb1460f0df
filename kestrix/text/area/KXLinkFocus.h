#ifndef KXLINKFOCUS_H
#define KXLINKFOCUS_H

// The reading window's focus on an internal hyperlink while its keys walk
// the links of a page. The page painting draws the focus box from it and
// takes an erase request back to no focus once it has drawn it.
struct KXLinkFocus {
    enum Mode {
        NO_FOCUS = 0,
        SHOW_BOX = 1,
        // Draw the box once in white over the old focus, then NO_FOCUS.
        ERASE_BOX = 2,
    };

    int mode = NO_FOCUS;
    // View coordinates.
    int x = 0;
    int y = 0;
};

#endif // KXLINKFOCUS_H
