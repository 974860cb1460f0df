/*
 * Holds the reading window's shared state: the open book's flags and position, the paging and
 * page-count state, the menu level, and the picture tables for menus and icons. Some names are
 * references to variables of other units, so a write through either name is seen through both.
 * resetReadingWindowGlobals puts the per-book values back to their starting state, including
 * several that are defined elsewhere; the picture tables are constant and stay as they are.
 */
#include "ReadingWindowGlobals.h"

#include "BookReader.h"
#include "BookRecord.h"
#include "DeviceReadingSettings.h"
#include "Folivant.h"
#include "PageStartTable.h"

QString OpenBookPath;
uint8_t UserManualFlag = 0;
uint8_t BigFileFlag = 0;
uint8_t PlainTextContentsFlag = 0;
int32_t OpenPositionParagraph = -1;
int32_t OpenPositionWord = -1;
int32_t OpenPositionChar = -1;
int32_t LastPageOfPageView = 1;
// An alias, not a copy: setting it changes zoomIndex in DeviceReadingSettings, and the reset
// leaves it alone.
int32_t &DevFontSize = DeviceReadingSettings.zoomIndex;
uint8_t PositionJumpFlag = 0;
RelayoutPositionCells RelayoutPosition;
int32_t RelayoutShownPage = 0;
int32_t ZoomMenuExitFlag = 0;
// Static storage starts every slot at 0; the reset then writes -1 into each.
int bookmarkChars[BookmarkSlots];
KXQtApplicationWindow *ReadingWindowPtr = nullptr;
Folivant *EngineAppPtr = nullptr;

unsigned char &EnginePaintRequest = EngineRepaintPending;
int32_t BookOpenState = 0;
uint8_t SkipStateSave = 0;
uint8_t HasForwardPage = 0;
int32_t ListRowIndex = 0;
// Row i starts at 12 + 67 * i, the same pitch as the key bands: row 0 at 12, row 11 at 12 + 737 =
// 749.
const int32_t listRowTop[ListRowCount] = {12, 79, 146, 213, 280, 347, 414, 481, 548, 615, 682, 749};
int32_t PviStateAtOpen = 0;
int32_t &EnginePageCount = BookPageCount;
int32_t EngineBookFlag = 0;
uint8_t BookInfoDisplayFlag = 0;
uint8_t DictPanelAtTop = 0;
// The same byte as EncodingChangedFlag, so the reset clears that flag too.
unsigned char &SettingsChangedFlag = EncodingChangedFlag;

uint8_t StopPageCount = 0;
int32_t PageCountRunning = 0;
int32_t PageCountState = 0;
unsigned char PageTurnFreshCount = 0;
uint8_t BusyIconShown = 0;

int32_t DecodeMenuLevel = 0;

// Indexed by menu level, so the order must not change. Entries starting with ":/image/" are whole
// resource paths. Those with a bare slash (levels 1 and 4 to 17) lack their folder and resolve
// only behind an entry of languageImageFolders, such as ":/image/French" + "/decode_ea1.png".
const QString menuImageTable[MenuLevelCount] = {
    QStringLiteral(":/image/book_mainmenu1.png"),
    QStringLiteral("/book_mainmenu2.png"),
    QStringLiteral(":/image/book_mainmenu3.png"),
    QStringLiteral(":/image/book_mainmenu4.png"),
    QStringLiteral("/book_mainmenu5.png"),
    QStringLiteral("/book_mainmenu6.png"),
    QStringLiteral("/book_mainmenu7.png"),
    QStringLiteral("/decode_ea1.png"),
    QStringLiteral("/decode_ea2.png"),
    QStringLiteral("/decode_ea3.png"),
    QStringLiteral("/decode_eu1.png"),
    QStringLiteral("/decode_eu2.png"),
    QStringLiteral("/decode_eu3.png"),
    QStringLiteral("/decode_wu1.png"),
    QStringLiteral("/decode_wu2.png"),
    QStringLiteral("/decode_unicode.png"),
    QStringLiteral("/book_mainmenu9.png"),
    QStringLiteral("/book_mainmenu8.png"),
    QStringLiteral(":/image/book_mainmenu10.png"),
    QStringLiteral(":/image/book_mainmenu11.png"),
    QStringLiteral(":/image/book_mainmenu12.png"),
    QStringLiteral(":/image/book_mainmenu13.png"),
    QStringLiteral(":/image/book_zoom.png"),
    QStringLiteral(":/image/lrmaring.png"),
    QStringLiteral(":/image/linepercent.png"),
    QStringLiteral(":/image/book_mainmenu14.png"),
    QStringLiteral(":/image/book_mainmenu12.png"),
};
// Entry 0 is the picture menuImageTable holds for level 22; the margin and line-spacing tables
// repeat levels 23 and 24 in the same way.
const QString zoomImageTable[6] = {
    QStringLiteral(":/image/book_zoom.png"),  QStringLiteral(":/image/book_zoom1.png"),
    QStringLiteral(":/image/book_zoom2.png"), QStringLiteral(":/image/book_zoom3.png"),
    QStringLiteral(":/image/book_zoom4.png"), QStringLiteral(":/image/book_zoom5.png"),
};
const QString marginImageTable[3] = {
    QStringLiteral(":/image/lrmaring.png"),
    QStringLiteral(":/image/lrmaring1.png"),
    QStringLiteral(":/image/lrmaring2.png"),
};
const QString lineSpacingImageTable[3] = {
    QStringLiteral(":/image/linepercent.png"),
    QStringLiteral(":/image/linepercent1.png"),
    QStringLiteral(":/image/linepercent2.png"),
};
const QString busyIconImageTable[6] = {
    QStringLiteral(":/image/newemail1.png"), QStringLiteral(":/image/newemail2.png"),
    QStringLiteral(":/image/newemail3.png"), QStringLiteral(":/image/newemail4.png"),
    QStringLiteral(":/image/newemail5.png"), QStringLiteral(":/image/newemail6.png"),
};
// Indexed by readingMenuLanguageIndex, not by the raw language byte: byte 11 becomes index 10,
// Spanish, and byte 30 becomes 29, Turkey. The folders carry no trailing slash because the menu
// file names bring their own.
const QString languageImageFolders[LanguageImageFolderCount] = {
    QStringLiteral(":/image/Simp_Chinese"), QStringLiteral(":/image/Simp_Chinese"),
    QStringLiteral(":/image/Dutch"),        QStringLiteral(":/image/English_Uk"),
    QStringLiteral(":/image/English_Us"),   QStringLiteral(":/image/French"),
    QStringLiteral(":/image/German"),       QStringLiteral(":/image/Italian"),
    QStringLiteral(":/image/Portuguese"),   QStringLiteral(":/image/Russian"),
    QStringLiteral(":/image/Spanish"),      QStringLiteral(":/image/Kazak"),
    QStringLiteral(":/image/Norwegian"),    QStringLiteral(":/image/Swedish"),
    QStringLiteral(":/image/Finnish"),      QStringLiteral(":/image/Danish"),
    QStringLiteral(":/image/Bulgaria"),     QStringLiteral(":/image/Croatia"),
    QStringLiteral(":/image/Czechic"),      QStringLiteral(":/image/Esthonia"),
    QStringLiteral(":/image/Greece"),       QStringLiteral(":/image/Hungary"),
    QStringLiteral(":/image/Latvia"),       QStringLiteral(":/image/Lithuanian"),
    QStringLiteral(":/image/Poland"),       QStringLiteral(":/image/Roumania"),
    QStringLiteral(":/image/Serb"),         QStringLiteral(":/image/Slovak"),
    QStringLiteral(":/image/Slovenia"),     QStringLiteral(":/image/Turkey"),
};

ReadingSettingsValues ReadingSettingsSnapshot;

// Leaves the window and engine pointers, the font size and EnginePageCount untouched, so these
// outlive a reset. A new per-book global needs its own line here, or the last book's value carries
// over.
void resetReadingWindowGlobals() {
    OpenBookPath = QString();
    OpenEbookType = 0;
    UserManualFlag = 0;
    TextModelRowSize = 0;
    BigFileFlag = 0;
    Fb2FileFlag = 0;
    HtmFileFlag = 0;
    ChmOrHtmFileFlag = 0;
    PlainTextContentsFlag = 0;
    OpenAtLocationFlag = 0;
    OpenPositionParagraph = -1;
    OpenPositionWord = -1;
    OpenPositionChar = -1;
    LastPageOfPageView = 1;
    PositionJumpFlag = 0;
    RelayoutPosition = RelayoutPositionCells();
    RelayoutShownPage = 0;
    ZoomMenuExitFlag = 0;
    bookmarkCount = 0;
    // Runs over all slots rather than bookmarkCount, which is already 0 here and would end the
    // loop at once. The four arrays are parallel, so a slot is cleared in all of them together.
    for (int i = 0; i < BookmarkSlots; ++i) {
        bookmarkTexts[i] = QString();
        bookmarkParagraphs[i] = -1;
        bookmarkWords[i] = -1;
        bookmarkChars[i] = -1;
    }
    BookOpenState = 0;
    BookOpenError = 0;
    SkipStateSave = 0;
    ListRowIndex = 0;
    BookInfoDisplayFlag = 0;
    DictPanelAtTop = 0;
    SettingsChangedFlag = 0;
    StopPageCount = 0;
    PageCountRunning = 0;
    PageCountState = 0;
    PageTurnFreshCount = 0;
    BusyIconShown = 0;
    DecodeMenuLevel = 0;
    ReadingSettingsSnapshot = ReadingSettingsValues();
}
