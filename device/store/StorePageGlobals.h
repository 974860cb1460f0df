#ifndef STOREPAGEGLOBALS_H
#define STOREPAGEGLOBALS_H

#include "ItemInfo.h"

#include <QString>

#include <cstdint>

class MessageDialog;
class QWidget;

// What a store page shares beyond its window: the current item's type word
// and download texts, the page's log-in address and menu action, the form
// values typed on earlier pages, the links of the pages shown and the menu
// of the page shown.

// The type word of the item just parsed (the same text the page loader sets
// to the page's first member name).
extern QString &StoreItemType;
// The type code the dispatch found for it; 0 after the store closed.
extern uint8_t StoreItemTypeCode;

extern QString DownloadUrl;
extern QString DownloadFileName;
extern int32_t DownloadFileSize;
extern QString DownloadMd5;
extern QString SaveType;
extern QString LastUrl;
extern QString MenuId;
extern int32_t MenuKey;
// What the page's download item reported: 0 nothing, 1 file exists, 2 no
// card, 3 not enough space, 4 file cannot be created.
extern int32_t downloadOutcome;

// Form values by field family, percent-encoded as typed.
extern QString FormNickValue;
extern QString FormUserNameValue;
extern QString FormPasswordValue;
extern QString FormConformValue;
extern QString FormRegtNameValue;
extern QString FormRegtWord1Value;
extern QString FormRegtWord2Value;
extern QString FormAddressValue;
extern QString FormZipcodeValue;
extern QString FormReceiverValue;
extern QString FormTelephoneValue;
extern QString FormMobileValue;
extern QString FormEmailValue;
extern QString FormTimeValue;
extern QString FormLeverValue;
extern QString FormSubjectValue;
extern QString FormReviewValue;
extern QString FormNameValue;
extern QString FormAuthorValue;
extern QString FormTypeValue;
extern QString FormKeywordValue;
extern QString FormPrice1Value;
extern QString FormPrice2Value;
// The second category and the search type word of a search (no page
// control fills them yet) and the dates it asks for.
extern QString FormCatId2Value;
extern QString StoreSearchType;
extern QString FormTime1YearValue;
extern QString FormTime1MonthValue;
extern QString FormTime2YearValue;
extern QString FormTime2MonthValue;
// The link of the form submitted last.
extern QString StoreSubmitAction;
// The user name and password the store's log-in request sends.
extern QString StoreLoginUserName;
extern QString StoreLoginPassword;
// The radio choices of the payment and delivery groups.
extern QString FormPayValue;
extern QString FormPeisongValue;
// The link of the page's last input item and of the form being submitted.
extern QString InputLink;
extern QString SubmitLink;
// The online page opened last and the one before it.
extern QString g_curJsonLinkString;
extern QString g_prevJsonLinkString;

// The page menu: its entry buttons and presence by entry number, how many
// entries it has, where they stand, and whether it is open.
constexpr int MenuEntryLimit = 12;
extern QWidget *MenuEntryButtons[MenuEntryLimit];
extern int32_t MenuEntryPresent[MenuEntryLimit];
extern int32_t MenuEntryCount;
extern int32_t MenuLeft;
extern int32_t MenuEntryWidth;
extern int32_t MenuEntryHeight;
extern uint8_t MenuOpen;

// Point sizes of the form and text items, the menu and form input, and the
// pixels a character takes in each text size class.
extern const int32_t StoreFontSizes[4];
extern const int32_t StoreCharWidths[4];
extern int32_t storeFontClass;

// 0 single downloads, 1 a batch running, 2 a batch ended without a
// failure, 3 a batch ended with one.
extern int32_t g_batchDownloadState;
// 1 when a window went back to the previous page: its opener rebuilds the
// window from the page file instead of fetching the link.
extern uint8_t g_storeEntryFlag;

// 1 while a store download writes its file and while the next store page
// is fetched: the store window drops keys meanwhile.
extern uint8_t StoreDownloadRunning;
extern uint8_t StorePageLoading;
// Enlargements of a package page's long text not yet undone.
extern int32_t textZoomSteps;

// The link that marks the picture set into a package page's long text.
extern QString StoreLongTextImageMarker;

// The store's "please wait" notice while a form is sent; null when none
// is open.
extern MessageDialog *StoreMessageWidget;

// The long-text item of a package page and the picture set into that text.
extern ItemInfo myTextInfo;
extern ItemInfo myTmpInfo;

// The device key code of a page's key number ("keybroad" below 100 and
// "menu-key"): 1 to 10 the home-screen position keys, 0 the tenth, 11 back,
// 99 next page, 66 previous page; any other number stands for itself.
int32_t storeKeyCode(int32_t number);

// The menu entry a device key opens while the page menu is open: the
// inverse of storeKeyCode() over the entries 0 to 11; 12 (no entry) for
// the page keys, 0 for any other key.
int32_t storeMenuEntryOfKey(int32_t key);

// Text typed into a store form as it is stored: its UTF-8 bytes with every
// byte but the unreserved ones (letters, digits, "-", ".", "_", "~") as
// %XX in upper-case hexadecimal.
QString storePercentEncode(const QString &text);

// The number a page value gives: its decimal integer, 0 when it is none.
int32_t storePageNumber(const QString &value);

#endif // STOREPAGEGLOBALS_H
