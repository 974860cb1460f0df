#ifndef SCREENSTATUS_H
#define SCREENSTATUS_H

#include <cstdint>

// The screen-status stack: which screen is in front, and the screens below
// it. Every opener pushes the value of the screen it covers, every closer
// pops it back. Plain globals of the GUI thread, zero at start.

// How many values a push can save.
constexpr int ScreenStatusDepth = 11;

// The stack's one block: the depth, the saved values by depth and the value
// of the screen in front, in this order.
struct ScreenStatusBlock {
    int32_t menuStep;
    int32_t upStatus[ScreenStatusDepth];
    int32_t curStatus;
};
extern ScreenStatusBlock ScreenStatusStack;

// The stack under the names every screen uses.
extern int32_t &SystemMenuStep;
extern int32_t (&SystemUpStatusFlag)[ScreenStatusDepth];
extern int32_t &SystemCurStatusFlag;

// What the return to the home screen closes first, one a pass; the
// screens write them. 2 while a list screen's sub-menu is open, 1 while a
// settings window runs a menu or an input dialog, 0 otherwise.
extern int32_t setMenuFlag;
// The page of the topmost settings window: 0 item list, 1 device, 3 date
// and time, 4 automatic download, 5 system update, 6 download time, 7 web
// settings.
extern int32_t CurSettingIndex;

// Status values that the frame and the dialogs name themselves.
enum ScreenStatusValue : int32_t {
    HomeScreenStatus = 0,
    ReadingWindowStatus = 20,
    TextInputStatus = 22,
};

// Saves the value in front and makes status the current one. A stack that
// holds its 11 values refuses the push (false) and stays as it is.
bool pushScreenStatus(int32_t status);
// Saves the value in front without changing it: the new screen sets its
// own value later. False (nothing changed) on a full stack.
bool pushScreenStatusOnly();
// Drops the screen in front: the value below becomes current.
void popScreenStatus();
// Home screen in front, nothing saved.
void clearScreenStatus();

#endif // SCREENSTATUS_H
