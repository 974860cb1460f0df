#ifndef READINGMENUTABLE_H
#define READINGMENUTABLE_H

#include <QString>
#include <QVector>

#include <cstdint>

// The one table of the reading window's menus: every level with its
// picture and place, every row with the key beside it, its caption and what
// it does. The key handlers look their steps and encodings up here and the
// menu pictures are drawn from here, so a row's words always lie beside the
// key that chooses it.

// Open types a level or a row belongs to (OpenEbookType 0, 1, 2).
enum ReadingMenuTypes : uint8_t {
    ReadingMenuEngine = 1,
    ReadingMenuDjvu = 2,
    ReadingMenuKit = 4,
    ReadingMenuPageView = ReadingMenuDjvu | ReadingMenuKit,
    ReadingMenuAllTypes = ReadingMenuEngine | ReadingMenuPageView,
};
uint8_t readingMenuTypeBit(int openType);

enum class ReadingMenuAction : uint8_t {
    Level,       // value: the level the key opens
    Encoding,    // text: the encoding name given to the book
    FontSize,    // value: the engine font size
    Zoom,        // value: the page view's zoom step
    Margin,      // value: the left margin (the right one follows it)
    LineSpacing, // value: "Base:lineSpacingPercent"
    Font,        // value: n of the setting "EbookFontName<n>"
    AddBookmark,
    BookmarkList,
    Playlist,
    Dictionary,
    PageNumber,
    Search,
    Contents,
    Rotate,
    Italic,
    Bold,
    Hyphenation,
    StatusDisplay,
    Annotation,
    Reflow,
};

struct ReadingMenuRow {
    uint8_t level;
    uint8_t key;
    uint8_t types;
    ReadingMenuAction action;
    int value;
    const char *text;      // the encoding name, or null
    const char *caption;   // English, as drawn
    const char *captionRu; // Russian, as drawn
};

// The screen's twelve 67-pixel key bands beside the side panel and their
// key codes (band 11 is the back key's).
constexpr int ReadingMenuBandPitch = 67;
int readingMenuBandKey(int band); // 0 outside 0..11
int readingMenuKeyBand(int key);  // -1 for a key without a band

// Side panel 150 x 800 at (450,0): levels 1, 4 to 17 and 22 to 24; every
// other level is the 20 x 800 strip at (580,0).
bool readingMenuIsSideLevel(int level);
// The level the back key goes to from level (-1: the book is left).
int readingMenuBackLevel(int level, int openType);
// The level a key opens at level in a book of the open type, or -1 when
// the key opens none there (it acts, or does nothing).
int readingMenuNextLevel(int level, int key, int openType);
// The row of the key at level for the open type, or null.
const ReadingMenuRow *readingMenuRow(int level, int key, int openType);
const QVector<ReadingMenuRow> &readingMenuRows();
// Every encoding name a row gives a book, in table order.
QStringList readingMenuEncodingNames();

// The index into languageImageFolders of a device language byte: 0 to 9
// as they are, 10 to 30 one lower (9 and 10 are both Russian). A byte above
// 30 (or below 0) is taken as 3, English_Uk; the caller writes that back.
int readingMenuLanguageIndex(int languageByte);

// The entries of the value pictures for the current value (any other value
// takes entry 1).
int readingMenuZoomEntryOfStep(int step);
int readingMenuZoomEntryOfFontSize(int fontSize);
int readingMenuMarginEntry(int leftMargin);
int readingMenuLineSpacingEntry(int percent);

// The level-0 strip entry of menuImageTable for the open book.
struct ReadingMenuStripState {
    int openType = 0;
    bool hasForwardPage = false;
    int djvuZoom = 0;
    int kitZoom = 0;
    bool kitReflow = false;
    bool userManual = false;
};
int readingMenuStripEntry(const ReadingMenuStripState &state);

#endif // READINGMENUTABLE_H
