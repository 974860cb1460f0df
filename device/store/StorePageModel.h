#ifndef STOREPAGEMODEL_H
#define STOREPAGEMODEL_H

#include "ItemInfo.h"
#include "StorePageJson.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>
#include <memory>

class QWidget;

// One image box of a page: where it stands, the numbers of its neighbours
// (0 none), its own number (-1 in a record that holds no box) and its link.
struct StoreImageBox {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t rightId = 0;
    int32_t leftId = 0;
    int32_t upId = 0;
    int32_t downId = 0;
    int32_t boxId = -1;
    QString link;
};

// The points of one curve list.
struct StoreCurve {
    static constexpr int PointLimit = 300;
    int32_t tValues[PointLimit] = {};
    int32_t pValues[PointLimit] = {};
    int32_t mValues[PointLimit] = {};
    int32_t baseY = 0;
    int32_t pointCount = 0;
};

// The line items of a page, one element of each vector a line.
struct StoreLineTable {
    QVector<int32_t> x1;
    QVector<int32_t> y1;
    QVector<int32_t> x2;
    QVector<int32_t> y2;
    QVector<QString> isReal;
};

// The page a store window shows, without its widgets: the flattened page
// read item by item into the current item record, and the tables the item
// builders fill in page order. A page larger than the tables keeps what
// fits; nothing past a table's end is read or written.
//
// The item loop parses one item, hands it to buildStorePageItems(), which
// picks the builder of the item's type word, and goes on with the entry
// after it. The builders are virtual so that the window supplies them.
class StorePageModel {
public:
    static constexpr int WidgetLimit = 200;
    static constexpr int BoxLimit = 100;
    static constexpr int RectLimit = 100;
    static constexpr int RowLimit = 100;
    static constexpr int CurveLimit = 2;

    // The type codes of the item-type words; NoType for any other word.
    enum ItemTypeCode : uint8_t {
        TextListType = 0,
        ImageType,
        ImageLinkType,
        TextType,
        TopBottomListType,
        DownloadType,
        InputType,
        SelectType,
        SubmitType,
        LeftRightListType,
        RadioGroupType,
        TextDownType,
        ImageBoxType,
        ReturnType,
        CurveListType,
        LineType,
        RectType,
        MenuType,
        DownListType,
        NoType = 50
    };

    StorePageModel();
    virtual ~StorePageModel();
    StorePageModel(const StorePageModel &) = delete;
    StorePageModel &operator=(const StorePageModel &) = delete;

    // The entry table the parser reads and cuts (the loaded page unless a
    // test gives its own).
    JsonEntryTable *entryTable = &g_jsonEntryTable;

    // Prepares for a new page: counts to 0, a fresh item record, the page's
    // texts and the form values that belong to one page emptied.
    void resetPageItems();
    // Reads the item that starts at itemFirstEntry; itemLastEntry is left
    // at its last entry.
    void parseStorePageItems();
    // Builds the item just parsed with the builder of its type word.
    void buildStorePageItems();
    // Parses and builds every item of the entry table from its first entry
    // on, a last item of a single entry included. Stops before an item
    // when buildStops() says so and returns false: itemFirstEntry is then
    // the item continueItemLoop() builds next.
    bool runItemLoop();
    bool continueItemLoop();

    static uint8_t itemTypeCode(const QString &typeWord);

    // The page's widgets by widget index (owned by the window).
    QWidget *itemWidgets[WidgetLimit] = {};
    int32_t widgetCount = 0;

    QString catalogTextPath;
    int32_t listCount = 0;
    QString fontColor;
    QString alignWord;
    QString valignWord;
    QString decorationWord;
    int32_t alignCode = 0;
    std::unique_ptr<ItemInfo> currentItem;
    int32_t areaTopBottom = 0;
    QString fontType;
    int32_t fontSize = 0;
    int32_t itemHeight = 0;
    int32_t itemWidth = 0;
    int32_t rowStep = 0;
    int32_t itemX = 0;
    int32_t itemY = 0;
    QString itemLink;
    QString itemValue;
    QString inputContent;
    StoreImageBox imageBoxes[BoxLimit];
    int32_t imageBoxCount = 0;
    int32_t focusedBox = 0;
    int32_t resultError = 0;
    int32_t downloading = 0;
    int32_t focusFrameX = 0;
    int32_t focusFrameY = 0;
    int32_t focusFrameWidth = 0;
    int32_t focusFrameHeight = 0;
    QString itemText;
    QString realWord;
    QString circleWord;
    QString stuffColor;
    QMap<QString, int> focusIds;
    QMap<QString, int> imageFocusIds;
    QHash<int, QString> focusIdsByOrdinal;
    QString itemIdText;
    QString focusId;
    QString rowTexts[RowLimit];
    QString rowValues[RowLimit];
    QString downRowNames[RowLimit];
    int32_t downRowValues[RowLimit] = {};
    int32_t downRowCount = 0;
    QString curveTList[CurveLimit];
    QString curvePList[CurveLimit];
    QString curveMList[CurveLimit];
    StoreCurve curves[CurveLimit];
    int32_t curveCount = 0;
    StoreLineTable lines;
    int32_t rectX[RectLimit] = {};
    int32_t rectY[RectLimit] = {};
    int32_t rectWidth[RectLimit] = {};
    int32_t rectHeight[RectLimit] = {};
    int32_t rectXRadius[RectLimit] = {};
    int32_t rectYRadius[RectLimit] = {};
    int32_t rectCount = 0;
    QString rectRound[RectLimit];
    QString rectBorder[RectLimit];
    QString rectBorderColour[RectLimit];
    QString rectFillColour[RectLimit];
    QString fillWord;
    QString initialFocusId;
    int32_t itemFirstEntry = 0;
    int32_t itemLastEntry = 0;
    QString inputValue;
    QString inputFieldName;
    // Sorted by field name, so that a form is sent the same way each time.
    QMap<QString, QString> formValues;
    uint8_t targetExisted = 0;
    uint8_t downloadAborted = 0;
    QString typeListLink;
    QStringList downloadList;
    int32_t batchRemaining = 0;
    int32_t batchFailures = 0;
    uint8_t downloadFinished = 0;

protected:
    // The item builders; a model without a window builds nothing.
    virtual void buildTextItem(int first, int last, int count);
    virtual void buildImageItem(int first, int last, int count);
    virtual void buildTopBottomListItem(int first, int last, int count);
    virtual void buildDownloadItem(const QString &url, const QString &fileName);
    virtual void buildInputItem(int first, int last, int count);
    virtual void buildSelectItem(int first, int last, int count);
    virtual void buildSubmitItem(int first, int last, int count);
    virtual void buildLeftRightListItem(int first, int last, int count);
    virtual void buildRadioGroupItem(int first, int last, int count);
    virtual void buildTextDownItem(int first, int last, int count);
    virtual void buildImageBoxItem();
    virtual void buildCurveListItem();
    virtual void buildLineItem();
    virtual void buildRectItem(int count);
    virtual void buildMenuItem(int first, int last, int count);
    virtual void runDownloadList();
    // Whether the build is to stop before the next item (a key waits).
    virtual bool buildStops() { return false; }

private:
    void resetItemFields();
    void applyFirstChain(JsonEntry &entry, bool &typeListOn);
    void applySecondChain(JsonEntry &entry, QString &pendingDownload);
};

#endif // STOREPAGEMODEL_H
