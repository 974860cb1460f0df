/*
 * Reads the flat entry table of a store page item by item and calls the builder for each item's
 * type. An item is a run of neighbouring entries whose paths share their first four characters.
 * parseStorePageItems() finds the run and fills the item fields, currentItem and the shared store
 * globals; buildStorePageItems() picks the builder, and the loop moves on behind the run.
 * resetPageItems() clears what belongs to a page, resetItemFields() what belongs to one item.
 * Parsing shortens the paths in the table, so the same entries cannot be read twice with the same
 * result.
 */
#include "StorePageModel.h"
#include "StorePageGlobals.h"

namespace {

// Entry words are found in the key whatever its letter case: the key is
// lowered once (lowerKey) and each word, written in lower case, sought in it.
bool storePageModelHas(const QString &lowerKey, const char *word) {
    return lowerKey.contains(QLatin1String(word));
}

// The non-negative number of a box or neighbour entry.
int32_t storePageModelBoxNumber(const QString &value) {
    // Both "-3" and a text that is no number give 0.
    const int32_t number = storePageNumber(value);
    return number < 0 ? 0 : number;
}

// Page values carry the document's bytes one to a character; shown texts
// are UTF-8.
QString storePageModelShownText(const QString &value) {
    // toLatin1() gives back the document's bytes, which are then decoded: the two characters C3 A9
    // become one "é". A leading byte order mark is removed so that it is not shown.
    QString text = QString::fromUtf8(value.toLatin1());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

} // namespace

StorePageModel::StorePageModel() : currentItem(new ItemInfo) {}

StorePageModel::~StorePageModel() = default;

void StorePageModel::resetPageItems() {
    itemFirstEntry = 0;
    itemLastEntry = 0;
    widgetCount = 0;
    downRowCount = 0;
    storeFontClass = 0;
    // A new object, where resetItemFields() refills the existing one; members that method does not
    // name return to their defaults only here.
    currentItem.reset(new ItemInfo);
    rectCount = 0;
    // The slots are kept and reused, so each one's point count is cleared along with curveCount.
    for (StoreCurve &curve : curves)
        curve.pointCount = 0;
    curveCount = 0;

    resultError = 0;
    downloading = 0;
    imageBoxCount = 0;
    focusedBox = 0;
    focusFrameX = 0;
    focusFrameY = 0;
    focusFrameWidth = 0;
    focusFrameHeight = 0;
    targetExisted = 0;
    downloadAborted = 0;
    MenuOpen = 0;
    for (int i = 0; i < MenuEntryLimit; ++i) {
        // The buttons are only forgotten here, not deleted.
        MenuEntryButtons[i] = nullptr;
        MenuEntryPresent[i] = 0;
    }
    MenuEntryCount = 0;

    DownloadUrl.clear();
    DownloadFileName.clear();
    LastUrl.clear();
    MenuId.clear();
    // The user name and the registration name and words stay for the next
    // page: a log-in or registration spans several pages.
    for (QString *value :
         {&FormNickValue,      &FormPasswordValue,   &FormConformValue,   &FormAddressValue,
          &FormZipcodeValue,   &FormReceiverValue,   &FormTelephoneValue, &FormMobileValue,
          &FormEmailValue,     &FormTimeValue,       &FormLeverValue,     &FormSubjectValue,
          &FormReviewValue,    &FormNameValue,       &FormAuthorValue,    &FormTypeValue,
          &FormKeywordValue,   &FormPrice1Value,     &FormPrice2Value,    &FormPayValue,
          &FormPeisongValue,   &InputLink,           &FormCatId2Value,    &StoreSearchType,
          &FormTime1YearValue, &FormTime1MonthValue, &FormTime2YearValue, &FormTime2MonthValue})
        value->clear();
    inputFieldName.clear();
    inputContent.clear();
    MenuKey = 0;
    // Stands unless an entry of the page gives a focusid.
    initialFocusId = QStringLiteral("0101");
}

// Runs before each item. DownloadUrl, DownloadFileName, LastUrl, MenuId, MenuKey and
// initialFocusId are left alone, so a value set by one item holds for the rest of the page.
void StorePageModel::resetItemFields() {
    StoreItemType.clear();
    SaveType.clear();
    DownloadMd5.clear();
    // -1 means that the item gave no count. The item loop skips only 0, so an item without a count
    // is still built, while a count of "0" or of no number is not.
    listCount = -1;
    fontColor = QStringLiteral("#000000");
    alignWord.clear();
    valignWord.clear();
    decorationWord.clear();
    alignCode = 0;
    areaTopBottom = 0;
    fontType.clear();
    fontSize = 0;
    itemX = 0;
    itemY = 0;
    itemWidth = 0;
    itemHeight = 0;
    rowStep = 0;
    itemLink.clear();
    inputContent.clear();
    itemText.clear();
    realWord.clear();
    circleWord.clear();
    stuffColor.clear();
    itemIdText.clear();
    fillWord.clear();

    // The shared item mirrors several of the fields above and copies their fresh values, so this
    // part has to follow them.
    ItemInfo &item = *currentItem;
    item.border = QStringLiteral("true");
    item.xRadius = 20;
    item.yRadius = 20;
    item.fontColor = fontColor;
    item.circle = 0;
    item.hasLine = 0;
    item.open = 0;
    item.keyCode = 0;
    item.boxId = 0;
    item.rightId = 0;
    item.leftId = 0;
    item.upId = 0;
    item.downId = 0;
    item.Lable_x = itemX;
    item.Lable_y = itemY;
    item.Lable_w = itemWidth;
    item.Lable_h = itemHeight;
    item.fontSize = fontSize;
    item.text.clear();
    item.content.clear();
    item.image.clear();
    item.link.clear();
    item.itemId.clear();
    item.fontType.clear();
}

// Looks for each word anywhere in the whole path, and the first hit wins, so the order of the
// tests matters. A path holding both "font-size" and "text" sets the size, because "text" is tried
// later. A new word that contains an older one, or is contained in one, must be placed with that
// in mind.
void StorePageModel::applyFirstChain(JsonEntry &entry, bool &typeListOn) {
    const QString key = entry.path.toLower();
    const QString &value = entry.value;
    ItemInfo &item = *currentItem;
    if (storePageModelHas(key, "typelist")) {
        StoreItemType = value;
        // Makes parseStorePageItems() give the next entry with "link" in its path to typeListLink
        // instead of to the item.
        typeListOn = true;
    } else if (storePageModelHas(key, "falign")) {
        alignWord = value;
    } else if (storePageModelHas(key, "valign")) {
        valignWord = value;
    } else if (storePageModelHas(key, "count")) {
        listCount = storePageNumber(value);
    } else if (storePageModelHas(key, "font-color")) {
        fontColor = value;
        item.fontColor = value;
    } else if (storePageModelHas(key, "area-derection")) {
        areaTopBottom = value.contains(QLatin1String("top-bottom")) ? 1 : 0;
    } else if (storePageModelHas(key, "fonttype")) {
        fontType = value;
        item.fontType = value;
    } else if (storePageModelHas(key, "#x#")) {
        // Field and item are set together; a builder may read either.
        itemX = item.Lable_x = storePageNumber(value);
    } else if (storePageModelHas(key, "#y#")) {
        itemY = item.Lable_y = storePageNumber(value);
    } else if (storePageModelHas(key, "#w#")) {
        itemWidth = item.Lable_w = storePageNumber(value);
    } else if (storePageModelHas(key, "#h#")) {
        itemHeight = item.Lable_h = storePageNumber(value);
    } else if (storePageModelHas(key, "keybroad")) {
        // One word serves two purposes. "66" is a key number and gives key code 15; "0101" reads
        // as 101 and is kept as an item id, as text, so its leading zero survives. A value that is
        // no number counts as 0 and so takes the key branch.
        const int32_t number = storePageNumber(value);
        if (number < 100) {
            item.keyCode = storeKeyCode(number);
        } else {
            itemIdText = value;
            item.itemId = value;
        }
    } else if (storePageModelHas(key, "result")) {
        // Only the exact word "error" sets the flag; other results leave it as it was.
        if (value == QLatin1String("error"))
            resultError = 1;
    } else if (storePageModelHas(key, "#t#")) {
        // Two curve lists a page: the texts of a third have no slot.
        if (curveCount >= 0 && curveCount < CurveLimit)
            curveTList[curveCount] = value;
    } else if (storePageModelHas(key, "#p#")) {
        if (curveCount >= 0 && curveCount < CurveLimit)
            curvePList[curveCount] = value;
    } else if (storePageModelHas(key, "#m#")) {
        if (curveCount >= 0 && curveCount < CurveLimit)
            curveMList[curveCount] = value;
    } else if (storePageModelHas(key, "fill")) {
        fillWord = value;
    } else if (storePageModelHas(key, "is-real")) {
        realWord = value;
    } else if (storePageModelHas(key, "thickness")) {
        // Lines are one pixel wide whatever the page says.
    } else if (storePageModelHas(key, "font-size")) {
        fontSize = item.fontSize = storePageNumber(value);
    } else if (storePageModelHas(key, "text")) {
        itemText = item.text = storePageModelShownText(value);
    } else if (storePageModelHas(key, "open")) {
        // The entry's presence is enough, whatever its value.
        item.open = 1;
    }
}

// Handles the words the first chain does not know, but sees every entry that chain saw, so one
// entry may set something in both. pendingDownload belongs to the caller and carries an address
// from one entry to a later one.
void StorePageModel::applySecondChain(JsonEntry &entry, QString &pendingDownload) {
    const QString &value = entry.value;
    ItemInfo &item = *currentItem;
    const QString lowered = entry.path.toLower();
    // This test and the three after it return early and leave the path whole. Every entry that
    // gets past them loses its first four characters, whether or not a word below matches.
    if (storePageModelHas(lowered, "content")) {
        item.content = storePageModelShownText(value);
        return;
    }
    if (storePageModelHas(lowered, "stuff-color")) {
        stuffColor = value;
        return;
    }
    if (storePageModelHas(lowered, "x-radius")) {
        item.xRadius = storePageNumber(value);
        return;
    }
    if (storePageModelHas(lowered, "y-radius")) {
        item.yRadius = storePageNumber(value);
        return;
    }
    // The builders read the item's entries again by their words alone, so
    // the item code goes from the key here.
    entry.path.remove(0, 4);
    // The lowered copy is cut in the same way, so it still matches the stored path: "0101link" is
    // now "link" in both.
    const QString key = lowered.mid(4);
    // The only word here that must be the whole key; the others may stand anywhere in it.
    if (key.compare(QLatin1String("hasline"), Qt::CaseInsensitive) == 0) {
        if (value == QLatin1String("true"))
            item.hasLine = 1;
    } else if (storePageModelHas(key, "is-circle")) {
        if (value == QLatin1String("true")) {
            item.circle = 1;
            circleWord = QStringLiteral("true");
        }
    } else if (storePageModelHas(key, "is-border")) {
        item.border = value;
    } else if (storePageModelHas(key, "link")) {
        itemLink = value;
        item.link = value;
    } else if (storePageModelHas(key, "focusid")) {
        initialFocusId = value;
    } else if (storePageModelHas(key, "boxid")) {
        item.boxId = storePageModelBoxNumber(value);
    } else if (storePageModelHas(key, "right-id")) {
        item.rightId = storePageModelBoxNumber(value);
    } else if (storePageModelHas(key, "left-id")) {
        item.leftId = storePageModelBoxNumber(value);
    } else if (storePageModelHas(key, "up-id")) {
        item.upId = storePageModelBoxNumber(value);
    } else if (storePageModelHas(key, "down-id")) {
        item.downId = storePageModelBoxNumber(value);
    } else if (storePageModelHas(key, "font-decoration")) {
        decorationWord = value;
    } else if (storePageModelHas(key, "#ss#")) {
        rowStep = storePageNumber(value);
    } else if (storePageModelHas(key, "#url#")) {
        DownloadUrl = value;
    } else if (storePageModelHas(key, "rannum")) {
        // A cache breaker of the server's; nothing to keep.
    } else if (storePageModelHas(key, "filename")) {
        DownloadFileName = value;
    } else if (storePageModelHas(key, "lasturl")) {
        LastUrl = value;
    } else if (storePageModelHas(key, "downurl")) {
        // Held until an "is-down" entry follows, so the address has to come first in the table.
        // Names sorted by bytes give that order, "downurl" before "is-down".
        pendingDownload = value;
    } else if (storePageModelHas(key, "is-down")) {
        // Only "false" puts the address on the list. After another value it stays pending until a
        // later address replaces it or the item ends.
        if (value == QLatin1String("false")) {
            downloadList.append(pendingDownload);
            pendingDownload.clear();
        }
    } else if (storePageModelHas(key, "file-size")) {
        DownloadFileSize = storePageNumber(value);
    } else if (storePageModelHas(key, "full-md5")) {
        DownloadMd5 = value;
    } else if (storePageModelHas(key, "menu-id")) {
        MenuId = value;
    } else if (storePageModelHas(key, "menu-key")) {
        // Stored as a device key, not as the page's number: "99" becomes 14.
        MenuKey = storeKeyCode(storePageNumber(value));
    } else if (storePageModelHas(key, "save-type")) {
        SaveType = value;
    }
}

void StorePageModel::parseStorePageItems() {
    // Set before the range check, so that even the early return leaves a valid last entry and the
    // loop moves on by one.
    itemLastEntry = itemFirstEntry;
    resetItemFields();
    // Bounded by both the count and the vector's size, so an index below it is valid even if the
    // two differ. Without a table it is 0.
    const int count =
        entryTable ? qMin<int>(entryTable->count, int(entryTable->entries.size())) : 0;
    if (itemFirstEntry < 0 || itemFirstEntry >= count)
        return;
    // Copied before the loop, because applySecondChain() cuts these characters from the entry
    // itself.
    const QString prefix = entryTable->entries[size_t(itemFirstEntry)].path.left(4);
    bool typeListOn = false;
    QString pendingDownload;
    for (int i = itemFirstEntry; i < count; ++i) {
        JsonEntry &entry = entryTable->entries[size_t(i)];
        // Tested before the prefix, so a type list takes this link even if it stands under another
        // item code. The entry goes through neither chain and does not change the item's own link.
        if (typeListOn && entry.path.contains(QLatin1String("link"), Qt::CaseInsensitive)) {
            typeListLink = entry.value;
            typeListOn = false;
            continue;
        }
        // The first entry with another code ends the item. With paths 0101x, 0101text, 0102x and a
        // start at 0, it stops at 2, sets itemLastEntry to 1, and the next item starts at 2.
        if (entry.path.left(4).compare(prefix, Qt::CaseInsensitive) != 0) {
            itemLastEntry = i - 1;
            currentItem->image.clear();
            return;
        }
        // This order is required: the first chain searches the whole path, the second one shortens
        // it.
        applyFirstChain(entry, typeListOn);
        applySecondChain(entry, pendingDownload);
    }
    // The table ended within the item, so the item reaches to the last entry.
    itemLastEntry = count - 1;
}

// The word's place in the list is its code: "text-list" is 0, "image" 1, "input" 6. The list must
// therefore keep the order of the type constants. The whole word must match, letter case included;
// anything else gives NoType.
uint8_t StorePageModel::itemTypeCode(const QString &typeWord) {
    static const char *const words[] = {
        "text-list",   "image",     "image-link", "text",    "text-list-top-bottom",
        "download",    "input",     "select",     "submit",  "text-list-left-right",
        "radio-group", "text-down", "imagebox",   "return",  "curve-list",
        "line",        "rect",      "menu",       "downlist"};
    for (uint8_t code = 0; code < uint8_t(sizeof words / sizeof words[0]); ++code) {
        if (typeWord == QLatin1String(words[code]))
            return code;
    }
    return NoType;
}

void StorePageModel::buildStorePageItems() {
    StoreItemTypeCode = itemTypeCode(StoreItemType);
    const int first = itemFirstEntry;
    const int last = itemLastEntry;
    const int count = widgetCount;
    switch (StoreItemTypeCode) {
    case TextType:
        // A single text is built as a list of one by the same builder. This replaces the page's
        // own count, but a count of 0 has already kept the item from getting here.
        listCount = 1;
        buildTextItem(first, last, count);
        break;
    case TextListType:
        buildTextItem(first, last, count);
        break;
    case ImageType:
    case ImageLinkType:
        buildImageItem(first, last, count);
        break;
    case TopBottomListType:
        buildTopBottomListItem(first, last, count);
        break;
    case DownloadType:
        // Copies, because the builder takes references, and a page reset during its run would
        // clear the globals behind them.
        buildDownloadItem(QString(DownloadUrl), QString(DownloadFileName));
        break;
    case InputType:
        buildInputItem(first, last, count);
        break;
    case SelectType:
        buildSelectItem(first, last, count);
        break;
    case SubmitType:
        buildSubmitItem(first, last, count);
        break;
    case LeftRightListType:
        buildLeftRightListItem(first, last, count);
        break;
    case RadioGroupType:
        buildRadioGroupItem(first, last, count);
        break;
    case TextDownType:
        buildTextDownItem(first, last, count);
        break;
    case ImageBoxType:
        buildImageBoxItem();
        break;
    case CurveListType:
        buildCurveListItem();
        break;
    case LineType:
        buildLineItem();
        break;
    case RectType:
        buildRectItem(count);
        break;
    case MenuType:
        buildMenuItem(first, last, count);
        break;
    case DownListType:
        runDownloadList();
        break;
    // An unknown word builds nothing, nor does "return", which has a code but no case here.
    default:
        break;
    }
}

// Starts the page from its first entry, while continueItemLoop() goes on from wherever
// itemFirstEntry stands.
bool StorePageModel::runItemLoop() {
    itemFirstEntry = 0;
    return continueItemLoop();
}

bool StorePageModel::continueItemLoop() {
    // A builder may load another page into the table (a download list
    // does): the loop goes on over what the table holds then.
    while (entryTable &&
           itemFirstEntry < qMin<int>(entryTable->count, int(entryTable->entries.size()))) {
        // Asked before the item is parsed, so a stop consumes nothing: false means that the loop
        // can be continued later at this same item. True means that the table is used up or that
        // there is none.
        if (buildStops())
            return false;
        parseStorePageItems();
        // An item without a type word is parsed and stepped over. What it set in the shared page
        // values remains.
        if (listCount != 0 && !StoreItemType.isEmpty())
            buildStorePageItems();
        // Read after the builder has run, so a builder that changes itemLastEntry decides where
        // the loop goes on: 4 continues at entry 5, and -1 starts again at entry 0.
        itemFirstEntry = itemLastEntry + 1;
    }
    return true;
}

// These builders do nothing. With them the loop still reads each item, fills the fields and
// globals and walks through to the end of the table.
void StorePageModel::buildTextItem(int, int, int) {}
void StorePageModel::buildImageItem(int, int, int) {}
void StorePageModel::buildTopBottomListItem(int, int, int) {}
void StorePageModel::buildDownloadItem(const QString &, const QString &) {}
void StorePageModel::buildInputItem(int, int, int) {}
void StorePageModel::buildSelectItem(int, int, int) {}
void StorePageModel::buildSubmitItem(int, int, int) {}
void StorePageModel::buildLeftRightListItem(int, int, int) {}
void StorePageModel::buildRadioGroupItem(int, int, int) {}
void StorePageModel::buildTextDownItem(int, int, int) {}
void StorePageModel::buildImageBoxItem() {}
void StorePageModel::buildCurveListItem() {}
void StorePageModel::buildLineItem() {}
void StorePageModel::buildRectItem(int) {}
void StorePageModel::buildMenuItem(int, int, int) {}
void StorePageModel::runDownloadList() {}
