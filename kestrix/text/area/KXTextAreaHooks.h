#ifndef KXTEXTAREAHOOKS_H
#define KXTEXTAREAHOOKS_H

struct KXLinkFocus;

// What the page painting reads of the device's reading window, which the
// engine cannot name: the window installs its accessor here when it starts.
// A field left empty answers as if no reading window were open, which is
// how a desktop run behaves.
struct KXTextAreaHooks {
    // The link focus of the open reading window; null while none is open.
    // Empty: no window, so no focus box is ever drawn.
    KXLinkFocus *(*linkFocus)() = nullptr;

    // The one set of hooks of the program.
    static KXTextAreaHooks &installed();
    // The installed accessor's answer; null without one.
    static KXLinkFocus *linkFocusNow();
};

#endif // KXTEXTAREAHOOKS_H
