#ifndef PAGEVIEWSTATE_H
#define PAGEVIEWSTATE_H

#include <QString>

#include <cstdint>
#include <string>

// The shared cells of the open page document (DjVu or kit book) that the
// page view, the kit host and the reading window read and write: plain
// globals of the GUI thread. The reading window owns most of them; until it
// is built they live here, and the window takes them over unchanged.

// Kind of the open book: 0 the reading engine, 1 DjVu, 2 the kit.
extern int OpenEbookType;
// Kit zoom step 0 to 5, DjVu zoom step 0 to 5.
extern int zoomindex;
extern int BookZoomIndex;
// Kit reflow mode on.
extern uint8_t PdfreflowFlag;
// Page count of the open DjVu or kit book.
extern int DecodeTotalPage;
// 1 while the page view is turned to landscape.
extern uint8_t LandscapeFlag;
// The next paint draws the DjVu or the kit image.
extern uint8_t DjvuPaintRequest;
extern uint8_t KitPaintRequest;
// Set by the reading window just before the document is opened; kit
// operations other than opening do nothing while it is 0.
extern uint8_t PageViewReady;
// 1: the status bar is not drawn.
extern uint8_t DisplayOptionToggle;
// Set by every error the kit reports.
extern uint8_t BookOpenError;
// 1: the next page move goes to the stored location (DevFontName).
extern uint8_t OpenAtLocationFlag;
// For kit books: the location text of the page shown (saved with the book).
extern std::string DevFontName;
// The text of the kit screen shown, for bookmark descriptions.
extern std::string KitScreenText;
// The open book's bookmarks (at most BookmarkSlots used).
constexpr int BookmarkSlots = 500;
extern int bookmarkCount;
extern QString bookmarkTexts[BookmarkSlots];
extern int bookmarkParagraphs[BookmarkSlots];
extern int bookmarkWords[BookmarkSlots];

// Kit page set-up: scale of the zoom step, fit-page mode, ePub document.
extern double KitZoomScale;
extern uint8_t KitFitPage;
extern uint8_t KitEpubFlag;
// Dithering depth kind of grey surfaces (3: eight levels) and its table.
extern int KitDitherDepth;
extern unsigned char KitGreyClipTable[256];
// The fit zoom last computed for a DjVu page.
extern double DjvuFitZoom;
// Nesting depth of the kit's password prompt.
extern int PasswordPromptDepth;

// The e-paper driver's mode (0 before long work, 1 after): sent to the
// board's control node and kept.
extern int PviMode;
void setPviMode(int mode);

#endif // PAGEVIEWSTATE_H
