#ifndef KXDEVICESCREEN_H
#define KXDEVICESCREEN_H

// The reader's screen as the text view lays it out: the panel, the header
// band above the text (the bookmark mark sits in its corner), the book
// information box of the position strip, and the rows and columns of the
// contents list that the device keys choose. Every value is in view pixels of
// the 600 x 800 panel; the engine names them here once.
struct KXDeviceScreen {
    static constexpr int Width = 600;
    static constexpr int Height = 800;

    // Above the text area: the reading window's title and bookmark corner,
    // deeper while the contents view shows its heading.
    static constexpr int HeaderBand = 36;
    static constexpr int ContentsHeaderBand = 64;

    // The bookmark mark in the top-left corner; cleared when the page holds
    // no bookmark.
    static constexpr int BookmarkBoxRight = 36;
    static constexpr int BookmarkBoxBottom = 36;

    // The battery icon stands this far left of the strip's left end; the
    // clock starts this far right of it.
    static constexpr int BatteryIconShift = 20;
    static constexpr int ClockShift = 24;
    // The progress bar leaves this much room for the clock on its left and
    // reaches this far past the page text on its right.
    static constexpr int BarLeftShift = 64;
    static constexpr int BarRightShift = 40;
    static constexpr int BarInset = 6;
    // Page text and clock sit this far above the strip's bottom.
    static constexpr int TextLift = 2;

    // The book information box drawn over the page on request.
    static constexpr int InfoBoxLeft = 8;
    static constexpr int InfoBoxTop = 100;
    static constexpr int InfoBoxRight = 442;
    static constexpr int InfoBoxBottom = 620;
    static constexpr int InfoCoverX = 200;
    static constexpr int InfoCoverBottom = 300;
    static constexpr int InfoCoverWidth = 120;
    static constexpr int InfoCoverHeight = 160;
    static constexpr int InfoTextX = 10;
    static constexpr int InfoTextWidth = 450;
    static constexpr int InfoFirstBaseline = 400;
    static constexpr int InfoLineStep = 40;
    // A line of the box is cut before the character that passes this width.
    static constexpr int InfoCutWidth = 429;

    // The contents list: ten rows, the first text line at y 94, 67 pixels
    // apart; a tree node's box is probed in four columns, the entry's text
    // 20 pixels right of each.
    static constexpr int ContentsRowCount = 10;
    static constexpr int ContentsFirstRowY = 94;
    static constexpr int ContentsRowStep = 67;
    static constexpr int ContentsColumnCount = 4;
    static constexpr int ContentsColumnX[ContentsColumnCount] = {40, 78, 116, 154};
    static constexpr int ContentsTextProbeShift = 20;

    static constexpr int contentsRowY(int row) { return ContentsFirstRowY + row * ContentsRowStep; }
};

#endif // KXDEVICESCREEN_H
