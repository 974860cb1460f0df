#ifndef EINKGLOBALS_H
#define EINKGLOBALS_H

#include <cstdint>

// The refresh and key globals shared between the device screens and the
// e-paper platform. They are plain variables of the GUI thread: the screens
// write the refresh choice before they repaint, the platform reads it once per
// pass of the event loop and answers through the key and paging flags.

// A rectangle in screen pixels.
struct FreshRect {
    int32_t x;
    int32_t y;
    int32_t w;
    int32_t h;
};

// Kind of the next panel update: 0 or 3 full update of the whole screen, 1
// partial update of UiFreshRect, 2 partial update of the whole screen, 4 the
// same followed by a wait for the controller, 5 and above none. The platform
// never writes it.
extern uint8_t UiFreshMode;
// The area of a mode 1 update.
extern FreshRect UiFreshRect;
// While non-zero the next composition of the screen clears it instead of
// marking the screen for refresh.
extern uint8_t UiSkipFresh;
// Set to 1 after every refresh and on every button byte; the application
// clears it.
extern uint8_t UiNeedDelayFresh;
// The page-key request recorded while pages are counted (1 to 5), else 0.
extern int32_t calpageKeyFlag;
// The step the reading engine asks the polling timer for (1, 2, 5), or a
// timer state (6 power-off pending, 13 the first tick after start-up has
// run); the readers clear it when a pass ends.
extern int32_t TimerNeedFresh;
// 1 while the reading engine counts pages.
extern int32_t CalpageBusy;
// Set to 1 on every button press; the application clears it.
extern uint8_t KeyDownFlag;
// Set to 0 on every button release, which restarts the automatic power-off.
extern int32_t AutopoweroffType;

#endif // EINKGLOBALS_H
