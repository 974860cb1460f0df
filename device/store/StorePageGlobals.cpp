/*
 * Defines the state that the store's pages share, and converts page numbers to device keys and
 * back, page values to integers and typed text to percent-encoded form. The variables are plain
 * globals without locking or change notice, so each user sees what the last writer left.
 */
#include "StorePageGlobals.h"
#include "StorePageJson.h"

#include <QUrl>

// One string under two names: setting or clearing the item's type word also changes the page's
// root name, which therefore does not survive the parsing of items.
QString &StoreItemType = g_jsonRootName;
uint8_t StoreItemTypeCode = 0;

QString DownloadUrl;
QString DownloadFileName;
int32_t DownloadFileSize = 0;
QString DownloadMd5;
QString SaveType;
QString LastUrl;
QString MenuId;
int32_t MenuKey = 0;
int32_t downloadOutcome = 0;

QString FormNickValue;
QString FormUserNameValue;
QString FormPasswordValue;
QString FormConformValue;
QString FormRegtNameValue;
QString FormRegtWord1Value;
QString FormRegtWord2Value;
QString FormAddressValue;
QString FormZipcodeValue;
QString FormReceiverValue;
QString FormTelephoneValue;
QString FormMobileValue;
QString FormEmailValue;
QString FormTimeValue;
QString FormLeverValue;
QString FormSubjectValue;
QString FormReviewValue;
QString FormNameValue;
QString FormAuthorValue;
QString FormTypeValue;
QString FormKeywordValue;
QString FormPrice1Value;
QString FormPrice2Value;
QString FormCatId2Value;
QString StoreSearchType;
QString FormTime1YearValue;
QString FormTime1MonthValue;
QString FormTime2YearValue;
QString FormTime2MonthValue;
QString StoreSubmitAction;
QString StoreLoginUserName;
QString StoreLoginPassword;
QString FormPayValue;
QString FormPeisongValue;
QString InputLink;
QString SubmitLink;
QString g_curJsonLinkString;
QString g_prevJsonLinkString;

QWidget *MenuEntryButtons[MenuEntryLimit] = {};
int32_t MenuEntryPresent[MenuEntryLimit] = {};
int32_t MenuEntryCount = 0;
int32_t MenuLeft = 0;
int32_t MenuEntryWidth = 0;
int32_t MenuEntryHeight = 0;
uint8_t MenuOpen = 0;

const int32_t StoreFontSizes[4] = {12, 16, 18, 24};
const int32_t StoreCharWidths[4] = {16, 17, 22, 30};
int32_t storeFontClass = 0;

int32_t g_batchDownloadState = 0;
uint8_t g_storeEntryFlag = 0;
uint8_t StoreDownloadRunning = 0;
uint8_t StorePageLoading = 0;
int32_t textZoomSteps = 0;
QString StoreLongTextImageMarker = QStringLiteral("8888");
MessageDialog *StoreMessageWidget = nullptr;

ItemInfo myTextInfo;
ItemInfo myTmpInfo;

// Number 3 gives key 12, 66 gives 15 and 50 stays 50. Since unlisted numbers pass through, 14 and
// 99 both give 14.
int32_t storeKeyCode(int32_t number) {
    // Page number to device key: the home-screen positions 1 to 10 lie on
    // the keys in this order, and 0 stands for the tenth.
    static const int32_t positionKeys[12] = {10, 5, 4, 12, 6, 2, 9, 8, 7, 13, 3, 11};
    if (number >= 0 && number <= 11)
        return positionKeys[number];
    if (number == 66)
        return 15;
    if (number == 99)
        return 14;
    return number;
}

int32_t storeMenuEntryOfKey(int32_t key) {
    if (key == 14 || key == 15)
        return 12;
    // The twelve table values all differ, so at most one entry matches: key 12 finds entry 3. Key
    // 10 belongs to entry 0, the same answer an unmatched key gets.
    for (int32_t entry = 0; entry < MenuEntryLimit; ++entry) {
        if (storeKeyCode(entry) == key)
            return entry;
    }
    return 0;
}

// The whole text must be a number: "-3" gives -3, while "", "12px" and a value too large for an
// int give 0. A caller cannot tell these from a real 0.
int32_t storePageNumber(const QString &value) {
    bool ok = false;
    const int32_t number = value.toInt(&ok, 10);
    return ok ? number : 0;
}

// A space becomes %20 and "é" becomes %C3%A9. The result is plain ASCII, so reading it as Latin-1
// loses nothing.
QString storePercentEncode(const QString &text) {
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}
