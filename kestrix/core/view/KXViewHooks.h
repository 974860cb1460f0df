#ifndef KXVIEWHOOKS_H
#define KXVIEWHOOKS_H

class KXPaintContext;
struct KXCharWidthTables;

// What the engine's views, paint context and view widget read of the layers
// above the engine: the reading application (its mode, the device fonts'
// width tables) and the device's reading window and frame (the open book's
// font size, the paint request, the key-busy flag). The engine cannot name
// those layers, so they install pointers to their own state here once at
// start-up. Each field left empty answers a neutral value, which is how a
// desktop run without a device behaves; the comments say which.
struct KXViewHooks {
    // The reading application's mode bit for its contents view.
    static constexpr int CONTENTS_MODE = 4;

    // Folivant::mode of the running reading application (1 book text,
    // 2 footnote, 4 contents, 16 library). Empty: mode 0, no application.
    int (*applicationMode)() = nullptr;

    // The open book's font size in pixels (the reading window's DevFontSize:
    // 20, 24, ... 40). Empty: no device size, so text is measured by the
    // toolkit's font metrics alone.
    const int *fontSize = nullptr;

    // FileFontIndex: which device font (0..4) the width tables are read for.
    // Empty: font 0.
    const int *fontIndex = nullptr;

    // CharWidthTables, filled by the reading application. Empty: text is
    // measured by the toolkit's font metrics alone.
    KXCharWidthTables *charWidths = nullptr;

    // Measures a character the width tables do not cover, at the base
    // style's font (ContentsFallbackMetrics::width, installed at engine
    // start-up). Empty: such characters take no room, as in a tool run
    // without the toolkit.
    int (*measureUncoveredChar)(char16_t c) = nullptr;

    // EnginePaintRequest of the reading window: the view widget lets the view
    // paint only while it is set, then clears it. Empty: every paint event
    // lets the view paint.
    unsigned char *paintRequest = nullptr;

    // SlotpressBusy of the device frame, cleared after a requested paint.
    // Empty: nothing is cleared.
    int *keyBusy = nullptr;

    // DecodeExitFlag of the reading window: set to 1 when the layout meets
    // a line it cannot build; while set, the view paints nothing more.
    // Empty: the failure is only logged.
    unsigned char *decodeExitFlag = nullptr;

    // Makes the paint context of a new engine application (the toolkit
    // layer's createQtPaintContext, installed at engine start-up); the
    // caller owns the result. Empty: no paint context can be made.
    KXPaintContext *(*createPaintContext)() = nullptr;

    // The one set of hooks of the program.
    static KXViewHooks &installed();

    // The helpers below read the installed hooks with their neutral values.
    static int applicationModeNow();
    static bool isContentsMode() { return applicationModeNow() == CONTENTS_MODE; }
};

#endif // KXVIEWHOOKS_H
