#ifndef READINGWINDOWGLOBALS_H
#define READINGWINDOWGLOBALS_H

#include <QByteArray>
#include <QString>

#include <cstdint>

#include "PageViewState.h"

class Folivant;
class KXQtApplicationWindow;

// The shared cells of the open book and its reading window: plain globals
// of the GUI thread. The opening writes them, the window, its keys and
// menus, the timer steps and the page view read them. The cells of the
// page view (open type, zoom steps, paint requests of page documents, the
// bookmark arrays but one) are in PageViewState.h.

// The open book.

// Full path of the open book.
extern QString OpenBookPath;
// 1 while the user manual is shown in its own form (menu strips, no
// recent record, no bookmarks).
extern uint8_t UserManualFlag;
// (file size + 100000) / 100: the row size of the book model's text and the
// size limit of engine books.
extern int32_t TextModelRowSize;
// The book is large for its format: "big file!" is shown before decoding.
extern uint8_t BigFileFlag;
// The file name ends in ".fb2", ".htm", ".chm" or ".htm".
extern uint8_t Fb2FileFlag;
extern uint8_t HtmFileFlag;
extern uint8_t ChmOrHtmFileFlag;
// State byte of the plain-text reader, cleared at every opening.
extern uint8_t PlainTextContentsFlag;
// Where the book opens when the caller gave a position (-1: none).
extern int32_t OpenPositionParagraph;
extern int32_t OpenPositionWord;
extern int32_t OpenPositionChar;
// Page at which the book opens when a position is given; also the page at
// which the last DjVu or kit book was left.
extern int32_t LastPageOfPageView;
// Font size of the open engine book (the book's device reading setting).
extern int32_t &DevFontSize;
// Set when the engine book's view moves to a place whose page number must
// be found again (a stored position, a search step); the strip under the
// page works it out from the view's position and clears it.
extern uint8_t PositionJumpFlag;
// The position shown again after a recount that a new font size causes.
struct RelayoutPositionCells {
    int32_t paragraph = -1;
    int32_t word = -1;
    int32_t character = -1;
};
extern RelayoutPositionCells RelayoutPosition;
// The page that the recount after the last layout change showed for
// RelayoutPosition (0: none). A reader still on that page is still at that
// place: the next change (landscape and back) lays out from the place, not
// from the start of the page that held it, which lies before it and would
// move the reader back a page with each change.
extern int32_t RelayoutShownPage;
// 1: the font size or the layout changed and the pages are counted again;
// 2 while that recount runs; 0 otherwise.
extern int32_t ZoomMenuExitFlag;
// Character index of each bookmark of an engine book (the other arrays are
// in PageViewState.h).
extern int bookmarkChars[BookmarkSlots];
// The reading window of the open book (null when none) and the reading
// application the opening made.
extern KXQtApplicationWindow *ReadingWindowPtr;
extern Folivant *EngineAppPtr;

// The reading window.

// 1 lets the engine view repaint once; its paint clears it.
extern unsigned char &EnginePaintRequest;
// 1 while the engine reads the book file; the window writes 2 after a key
// handled in that state.
extern int32_t BookOpenState;
// 1 after an opening failure: leaving saves nothing.
extern uint8_t SkipStateSave;
// The systeminfo setting "HasForwardPage": the strip variant of level 0,
// and the row keys turn pages at level 0.
extern uint8_t HasForwardPage;
// Row (0 to 11) of the list entry last chosen on a list screen, and the
// tops of the twelve rows of the device's list screens.
extern int32_t ListRowIndex;
constexpr int ListRowCount = 12;
extern const int32_t listRowTop[ListRowCount];
// The storage-card state word read when the window was built.
extern int32_t PviStateAtOpen;
// Page count of the open engine book (the engine's count).
extern int32_t &EnginePageCount;
// A per-book flag of the reading engine.
extern int32_t EngineBookFlag;
// The information overlay of the engine book is shown.
extern uint8_t BookInfoDisplayFlag;
// The dictionary panel sits at the top of the screen.
extern uint8_t DictPanelAtTop;
// An encoding was changed while the engine menu was up (set by every
// change of a book's encoding).
extern unsigned char &SettingsChangedFlag;

// The page count and the timer steps.

// 1 asks the engine's reading to stop; the reading clears it.
extern uint8_t StopPageCount;
// Nonzero while the book is read in parts: the next page step reads on
// instead of counting.
extern int32_t PageCountRunning;
// 0 no page list stored (full count), 1 loaded from the books database
// (recount), 2 counted and stored.
extern int32_t PageCountState;
// Partial page-turn refreshes since the last full one (0 to 5).
extern unsigned char PageTurnFreshCount;
// A delayed slot has shown the busy icon: the handle step waits for it.
extern uint8_t BusyIconShown;

// Menu levels.

// The menu level shown (0 none; 1 to 26).
extern int32_t DecodeMenuLevel;
constexpr int MenuLevelCount = 27;
// Pictures by level: entries 1 and 4 to 17 are names inside a language
// folder (they begin with "/"), the others resource paths.
extern const QString menuImageTable[MenuLevelCount];
// The value menus: font size or zoom (6 steps), margins (3), line spacing
// (3); and the busy icons (6, the window shows the first).
extern const QString zoomImageTable[6];
extern const QString marginImageTable[3];
extern const QString lineSpacingImageTable[3];
extern const QString busyIconImageTable[6];
// Folders of the language pictures by the device language (0 to 29).
constexpr int LanguageImageFolderCount = 30;
extern const QString languageImageFolders[LanguageImageFolderCount];

// What the engine menu compares when it closes: the settings when it
// opened.
struct ReadingSettingsValues {
    int32_t firstParagraph = 0;
    int32_t firstWord = 0;
    int32_t firstChar = 0;
    int32_t lastParagraph = 0;
    int32_t lastWord = 0;
    int32_t lastChar = 0;
    bool autoHyphenation = false;
    uint8_t landscape = 0;
    int32_t fontSize = 0;
    int32_t leftMargin = 0;
    int32_t rightMargin = 0;
    int32_t lineSpacing = 0;
    QByteArray fontName;
};
extern ReadingSettingsValues ReadingSettingsSnapshot;

// Resets the cells of the open book to their values at program start (the
// tests start every case from there).
void resetReadingWindowGlobals();

#endif // READINGWINDOWGLOBALS_H
