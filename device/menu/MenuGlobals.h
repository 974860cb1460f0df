#ifndef MENUGLOBALS_H
#define MENUGLOBALS_H

#include <QString>

#include <cstdint>

#include "ScreenOpeners.h"
#include "ScreenStatus.h"

// The pop-up menu's shared state, plain globals of the GUI thread. The
// cells the frame reads to close or open a screen (setMenuFlag,
// BookMarksListMode) are the frame's, declared in its headers.

// The kind of the menu being opened (or last opened): the file search reads
// it after the menu has closed to know whose list to search.
extern uint8_t MenuFlag;
// 1 once a card was inserted or removed and the frame has closed every
// screen; the opener of a menu then touches nothing of its own.
extern int SdCardChangedFlag;

// Values the menu entries store for their openers.
extern int FormatTargetIndex;         // 0 SD card, 1 internal flash, 2 none
extern QString WepKeyIndex;           // "key1" to "key4"
extern QString WepAuthMode;           // "Open", "Share", "Auto"
extern int MusicPlaylistReturnStatus; // the status the playlist returns to

// Copies of flag_font, flag_fontsize and flag_lang taken when the settings
// open, when the about screen opens and when the settings list closes.
extern uint8_t SavedFlagFont;
extern uint8_t SavedFlagFontsize;
extern uint8_t SavedFlagLang;

// The language menu's page, 1-based; kept between openings.
extern uint8_t LangSetSteps;

#endif // MENUGLOBALS_H
