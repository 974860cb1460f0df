#ifndef EINKREFRESH_H
#define EINKREFRESH_H

#include "EinkGlobals.h"

#include <QRect>

// The refresh routines: each loads the current screen's memory (or a
// rectangle of it) into the display controller and starts an update. They
// return 0 when they ran, -1 when nothing was pending or there is no screen.

// Full update of the whole screen, when a refresh is pending.
int display_screen_full();
// Partial update of UiFreshRect, when a refresh is pending.
int display_screen_rect();
// Partial update of the whole screen, when a refresh is pending; with
// UiFreshMode 4 it then waits until the controller is ready again.
int display_screen_part();
// Partial and full update of the whole screen, pending or not (the buttons
// push the screen themselves while pages are counted).
int display_screen3();
int display_screen4();

// The refresh of one event-loop pass: the routine that UiFreshMode chooses.
void einkRefreshPass();

// The area a mode-1 refresh sends for a rectangle: clipped to the screen on
// all four edges and widened to an even width (the controller takes two
// pixels a bus word); empty when nothing of it lies on the screen.
QRect einkRefreshArea(const FreshRect &rect, int screenWidth, int screenHeight);

// How long a mode-4 refresh waits at most for the controller.
constexpr int EinkReadyTimeoutMs = 1000;

#endif // EINKREFRESH_H
