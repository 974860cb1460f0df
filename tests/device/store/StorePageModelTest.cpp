#include "StorePageModel.h"
#include "StorePageGlobals.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

using StorePageModelEntries = std::vector<std::pair<const char *, const char *>>;

JsonEntryTable storePageModelTable(const StorePageModelEntries &entries) {
    JsonEntryTable table;
    for (const auto &entry : entries)
        table.entries.push_back(
            {QString::fromLatin1(entry.first), QString::fromLatin1(entry.second)});
    table.count = table.filled = int(table.entries.size());
    return table;
}

// Records which builder the dispatch chose and with what.
class StorePageModelRecorder : public StorePageModel {
public:
    QStringList calls;

protected:
    void note(const char *name, const QString &args) {
        calls << QString::fromLatin1(name) + QLatin1Char('(') + args + QLatin1Char(')');
    }
    static QString three(int a, int b, int c) {
        return QStringLiteral("%1,%2,%3").arg(a).arg(b).arg(c);
    }
    void buildTextItem(int a, int b, int c) override {
        note("text", three(a, b, c) + QStringLiteral(",rows=%1").arg(listCount));
    }
    void buildImageItem(int a, int b, int c) override { note("image", three(a, b, c)); }
    void buildTopBottomListItem(int a, int b, int c) override { note("topBottom", three(a, b, c)); }
    void buildDownloadItem(const QString &url, const QString &name) override {
        note("download", url + QLatin1Char(',') + name);
    }
    void buildInputItem(int a, int b, int c) override { note("input", three(a, b, c)); }
    void buildSelectItem(int a, int b, int c) override { note("select", three(a, b, c)); }
    void buildSubmitItem(int a, int b, int c) override { note("submit", three(a, b, c)); }
    void buildLeftRightListItem(int a, int b, int c) override { note("leftRight", three(a, b, c)); }
    void buildRadioGroupItem(int a, int b, int c) override { note("radio", three(a, b, c)); }
    void buildTextDownItem(int a, int b, int c) override { note("textDown", three(a, b, c)); }
    void buildImageBoxItem() override { note("imageBox", QString()); }
    void buildCurveListItem() override { note("curve", QString()); }
    void buildLineItem() override { note("line", QString()); }
    void buildRectItem(int c) override { note("rect", QString::number(c)); }
    void buildMenuItem(int a, int b, int c) override { note("menu", three(a, b, c)); }
    void runDownloadList() override { note("downlist", QString()); }
};

class StorePageModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        model.entryTable = &table;
        model.resetPageItems();
        DownloadFileSize = 0;
    }
    void parse(const StorePageModelEntries &entries, int first = 0) {
        table = storePageModelTable(entries);
        model.itemFirstEntry = first;
        model.parseStorePageItems();
    }

    JsonEntryTable table;
    StorePageModelRecorder model;
};

} // namespace

TEST_F(StorePageModelTest, ParsesTheItemsOfHandMadeTables) {
    using Check = std::function<void(const StorePageModel &, const JsonEntryTable &)>;
    const struct {
        const char *name;
        StorePageModelEntries entries;
        int first;
        int last;
        Check check;
    } cases[] = {
        {"one entry goes through both chains",
         {{".001textlink", "a.json"}},
         0,
         0,
         [](const StorePageModel &m, const JsonEntryTable &t) {
             EXPECT_EQ(m.currentItem->text, QStringLiteral("a.json"));
             EXPECT_EQ(m.currentItem->link, QStringLiteral("a.json"));
             EXPECT_EQ(m.itemLink, QStringLiteral("a.json"));
             EXPECT_EQ(t.entries[0].path, QStringLiteral("textlink"));
         }},
        {"prefixes compare without case; #Y# sets the top",
         {{".ABCx", "1"}, {".abc#Y#", "17"}, {".abd#x#", "5"}},
         0,
         1,
         [](const StorePageModel &m, const JsonEntryTable &t) {
             EXPECT_EQ(m.currentItem->Lable_y, 17);
             EXPECT_EQ(m.itemY, 17);
             EXPECT_EQ(m.currentItem->Lable_x, 0);
             EXPECT_EQ(t.entries[2].path, QStringLiteral(".abd#x#"));
         }},
        {"a later call starts at its own first entry",
         {{".001text", "x"}, {".002#w#", "40"}, {".002#h#", "30"}},
         1,
         2,
         [](const StorePageModel &m, const JsonEntryTable &) {
             EXPECT_EQ(m.itemWidth, 40);
             EXPECT_EQ(m.currentItem->Lable_h, 30);
             EXPECT_TRUE(m.currentItem->text.isEmpty());
         }},
        {"keybroad 0101 is an id",
         {{".001keybroad", "0101"}},
         0,
         0,
         [](const StorePageModel &m, const JsonEntryTable &) {
             EXPECT_EQ(m.currentItem->itemId, QStringLiteral("0101"));
             EXPECT_EQ(m.itemIdText, QStringLiteral("0101"));
             EXPECT_EQ(m.currentItem->keyCode, 0);
         }},
        {"keybroad 0099 is next page",
         {{".001keybroad", "0099"}},
         0,
         0,
         [](const StorePageModel &m, const JsonEntryTable &) {
             EXPECT_EQ(m.currentItem->keyCode, 14);
             EXPECT_TRUE(m.currentItem->itemId.isEmpty());
         }},
        {"keybroad 12 passes through",
         {{".001keybroad", "12"}},
         0,
         0,
         [](const StorePageModel &m, const JsonEntryTable &) {
             EXPECT_EQ(m.currentItem->keyCode, 12);
         }},
        {"keybroad FF21 counts as 0, the tenth key",
         {{".001keybroad", "FF21"}},
         0,
         0,
         [](const StorePageModel &m, const JsonEntryTable &) {
             EXPECT_EQ(m.currentItem->keyCode, 10);
         }},
        {"no count entry leaves -1",
         {{".001typelist", "text-list"}, {".001text", "a"}},
         0,
         1,
         [](const StorePageModel &m, const JsonEntryTable &) {
             EXPECT_EQ(m.listCount, -1);
             EXPECT_EQ(StoreItemType, QStringLiteral("text-list"));
         }},
        {"count 0 and a non-number both give 0",
         {{".001count", "0"}, {".001zcount", "three"}},
         0,
         1,
         [](const StorePageModel &m, const JsonEntryTable &) { EXPECT_EQ(m.listCount, 0); }},
        {"hasline must be the whole cut key",
         {{".001hasline", "true"}},
         0,
         0,
         [](const StorePageModel &m, const JsonEntryTable &) {
             EXPECT_EQ(m.currentItem->hasLine, 1);
         }},
        {"hasline after a dot is another key",
         {{".001.hasline", "true"}, {".001hashasline", "true"}, {".001HASLINE", "True"}},
         0,
         2,
         [](const StorePageModel &m, const JsonEntryTable &t) {
             EXPECT_EQ(m.currentItem->hasLine, 0);
             EXPECT_EQ(t.entries[0].path, QStringLiteral(".hasline"));
         }},
        {"four words keep the item code in the key",
         {{".001content", "c"},
          {".001stuff-color", "#aaaaaa"},
          {".001text", "t"},
          {".001x-radius", "5"},
          {".001y-radius", "-7"}},
         0,
         4,
         [](const StorePageModel &m, const JsonEntryTable &t) {
             EXPECT_EQ(t.entries[0].path, QStringLiteral(".001content"));
             EXPECT_EQ(t.entries[1].path, QStringLiteral(".001stuff-color"));
             EXPECT_EQ(t.entries[2].path, QStringLiteral("text"));
             EXPECT_EQ(t.entries[3].path, QStringLiteral(".001x-radius"));
             EXPECT_EQ(t.entries[4].path, QStringLiteral(".001y-radius"));
             EXPECT_EQ(m.currentItem->content, QStringLiteral("c"));
             EXPECT_EQ(m.stuffColor, QStringLiteral("#aaaaaa"));
             EXPECT_EQ(m.currentItem->xRadius, 5);
             EXPECT_EQ(m.currentItem->yRadius, -7);
         }},
        {"is-down false without downurl appends an empty address; true keeps the pending one",
         {{".001downurl", "a.vqk"},
          {".001is-down", "true"},
          {".001is-downz", "false"},
          {".001is-down2", "false"}},
         0,
         3,
         [](const StorePageModel &m, const JsonEntryTable &) {
             EXPECT_EQ(m.downloadList, (QStringList{QStringLiteral("a.vqk"), QString()}));
         }},
        {"the link after typelist is the list address, even in the next item",
         {{".001typelist", "downlist"}, {".002link", "http://list/"}, {".002text", "x"}},
         0,
         1,
         [](const StorePageModel &m, const JsonEntryTable &t) {
             EXPECT_EQ(m.typeListLink, QStringLiteral("http://list/"));
             EXPECT_TRUE(m.itemLink.isEmpty());
             EXPECT_EQ(t.entries[1].path, QStringLiteral(".002link"));
         }},
        {"result error sticks; other values have no effect",
         {{".001result", "error"}, {".001result2", "ERROR"}, {".001result3", "ok"}},
         0,
         2,
         [](const StorePageModel &m, const JsonEntryTable &) { EXPECT_EQ(m.resultError, 1); }},
        {"absent colour and border take their defaults",
         {{".001#x#", "3"}},
         0,
         0,
         [](const StorePageModel &m, const JsonEntryTable &) {
             EXPECT_EQ(m.fontColor, QStringLiteral("#000000"));
             EXPECT_EQ(m.currentItem->fontColor, QStringLiteral("#000000"));
             EXPECT_EQ(m.currentItem->border, QStringLiteral("true"));
             EXPECT_EQ(m.currentItem->xRadius, 20);
         }},
        {"text is UTF-8, a link keeps its bytes",
         {{".001link", "\xE4\xB9\xA6"}, {".001text", "\xEF\xBB\xBF\xE4\xB9\xA6\xFF"}},
         0,
         1,
         [](const StorePageModel &m, const JsonEntryTable &) {
             EXPECT_EQ(m.currentItem->text, QString::fromUtf8("\xE4\xB9\xA6\xEF\xBF\xBD"));
             EXPECT_EQ(m.currentItem->link, QString::fromLatin1("\xE4\xB9\xA6"));
         }},
        {"negative box and neighbour numbers become 0",
         {{".001boxid", "-3"},
          {".001right-id", "4"},
          {".001left-id", "-1"},
          {".001up-id", "x"},
          {".001down-id", "9"}},
         0,
         4,
         [](const StorePageModel &m, const JsonEntryTable &) {
             EXPECT_EQ(m.currentItem->boxId, 0);
             EXPECT_EQ(m.currentItem->rightId, 4);
             EXPECT_EQ(m.currentItem->leftId, 0);
             EXPECT_EQ(m.currentItem->upId, 0);
             EXPECT_EQ(m.currentItem->downId, 9);
         }},
        {"download texts and page texts",
         {{".001#url#", "http://s/f"},
          {".001filename", "f.vqk"},
          {".001file-size", "1234"},
          {".001full-md5", "0123"},
          {".001lasturl", "http://s/l"},
          {".001menu-id", "m1"},
          {".001menu-key", "66"},
          {".001save-type", "finance"},
          {".001focusId", "0203"}},
         0,
         8,
         [](const StorePageModel &m, const JsonEntryTable &) {
             EXPECT_EQ(DownloadUrl, QStringLiteral("http://s/f"));
             EXPECT_EQ(DownloadFileName, QStringLiteral("f.vqk"));
             EXPECT_EQ(DownloadFileSize, 1234);
             EXPECT_EQ(DownloadMd5, QStringLiteral("0123"));
             EXPECT_EQ(LastUrl, QStringLiteral("http://s/l"));
             EXPECT_EQ(MenuId, QStringLiteral("m1"));
             EXPECT_EQ(MenuKey, 15);
             EXPECT_EQ(SaveType, QStringLiteral("finance"));
             EXPECT_EQ(m.initialFocusId, QStringLiteral("0203"));
         }},
        {"a third curve list has no slot",
         {{".001#T#", "t"}, {".001#P#", "p"}, {".001#M#", "m"}},
         0,
         2,
         [](const StorePageModel &m, const JsonEntryTable &) {
             EXPECT_TRUE(m.curveTList[0].isEmpty());
             EXPECT_TRUE(m.curveTList[1].isEmpty());
         }},
        {"a first entry past the table parses nothing",
         {{".001text", "a"}},
         5,
         5,
         [](const StorePageModel &m, const JsonEntryTable &t) {
             EXPECT_TRUE(m.currentItem->text.isEmpty());
             EXPECT_EQ(t.entries[0].path, QStringLiteral(".001text"));
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        model.resetPageItems();
        model.downloadList.clear();
        if (QByteArray(c.name).startsWith("a third"))
            model.curveCount = 2;
        parse(c.entries, c.first);
        EXPECT_EQ(model.itemLastEntry, c.last);
        EXPECT_GE(model.itemLastEntry, model.itemFirstEntry);
        c.check(model, table);
    }
}

TEST_F(StorePageModelTest, MapsPageKeyNumbersToDeviceKeys) {
    const int cases[][2] = {{0, 10},  {1, 5},   {2, 4},   {3, 12},  {4, 6},   {5, 2},    {6, 9},
                            {7, 8},   {8, 7},   {9, 13},  {10, 3},  {11, 11}, {66, 15},  {99, 14},
                            {12, 12}, {65, 65}, {67, 67}, {98, 98}, {-4, -4}, {100, 100}};
    for (const auto &c : cases)
        EXPECT_EQ(storeKeyCode(c[0]), c[1]) << c[0];
}

TEST_F(StorePageModelTest, DispatchesEachTypeWordToItsBuilder) {
    const struct {
        const char *word;
        const char *call;
    } cases[] = {
        {"text-list", "text(2,5,7,rows=3)"},
        {"image", "image(2,5,7)"},
        {"image-link", "image(2,5,7)"},
        {"text", "text(2,5,7,rows=1)"},
        {"text-list-top-bottom", "topBottom(2,5,7)"},
        {"download", "download(http://s/b.vqk,b.vqk)"},
        {"input", "input(2,5,7)"},
        {"select", "select(2,5,7)"},
        {"submit", "submit(2,5,7)"},
        {"text-list-left-right", "leftRight(2,5,7)"},
        {"radio-group", "radio(2,5,7)"},
        {"text-down", "textDown(2,5,7)"},
        {"imagebox", "imageBox()"},
        {"return", ""},
        {"curve-list", "curve()"},
        {"line", "line()"},
        {"rect", "rect(7)"},
        {"menu", "menu(2,5,7)"},
        {"downlist", "downlist()"},
        {"button", ""},
        {"Text", ""},
        {" image", ""},
    };
    const uint8_t noType = StorePageModel::NoType;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.word);
        model.calls.clear();
        model.itemFirstEntry = 2;
        model.itemLastEntry = 5;
        model.widgetCount = 7;
        model.listCount = 3;
        DownloadUrl = QStringLiteral("http://s/b.vqk");
        DownloadFileName = QStringLiteral("b.vqk");
        StoreItemType = QString::fromLatin1(c.word);
        model.buildStorePageItems();
        EXPECT_EQ(model.calls.join(QLatin1Char(';')), QString::fromLatin1(c.call));
        EXPECT_EQ(model.widgetCount, 7);
        if (!*c.call) {
            EXPECT_TRUE(StoreItemTypeCode == noType ||
                        StoreItemTypeCode == StorePageModel::ReturnType);
        }
    }
}

TEST_F(StorePageModelTest, ItemLoopBuildsEveryTypedItemUpToALastSingleEntry) {
    table = storePageModelTable({{".001count", "3"},
                                 {".001typelist", "text-list"},
                                 {".002count", "0"},
                                 {".002typelist", "image"},
                                 {".003text", "untyped"},
                                 {".004typelist", "downlist"},
                                 {".005link", "http://list/"},
                                 {".006typelist", "line"}});
    model.runItemLoop();
    // Item 002 has a count of 0 and 003 no type word; the link after
    // "downlist" closes that item, and the single entry of 006 is built.
    EXPECT_EQ(model.calls.join(QLatin1Char(';')),
              QStringLiteral("text(0,1,0,rows=3);downlist();line()"));
    EXPECT_EQ(model.typeListLink, QStringLiteral("http://list/"));
    EXPECT_EQ(model.itemLastEntry, 7);

    // An empty table builds nothing.
    model.calls.clear();
    table = storePageModelTable({});
    model.runItemLoop();
    EXPECT_TRUE(model.calls.isEmpty());
}

TEST_F(StorePageModelTest, PageResetKeepsOnlyTheLogInAndRegistrationValues) {
    QString *kept[] = {&FormUserNameValue, &FormRegtNameValue, &FormRegtWord1Value,
                       &FormRegtWord2Value};
    QString *cleared[] = {&FormNickValue,
                          &FormPasswordValue,
                          &FormConformValue,
                          &FormAddressValue,
                          &FormZipcodeValue,
                          &FormReceiverValue,
                          &FormTelephoneValue,
                          &FormMobileValue,
                          &FormEmailValue,
                          &FormTimeValue,
                          &FormLeverValue,
                          &FormSubjectValue,
                          &FormReviewValue,
                          &FormNameValue,
                          &FormAuthorValue,
                          &FormTypeValue,
                          &FormKeywordValue,
                          &FormPrice1Value,
                          &FormPrice2Value,
                          &FormPayValue,
                          &FormPeisongValue,
                          &InputLink,
                          &DownloadUrl,
                          &DownloadFileName,
                          &LastUrl,
                          &MenuId};
    for (QString *value : kept)
        *value = QStringLiteral("kept");
    for (QString *value : cleared)
        *value = QStringLiteral("gone");
    parse({{".001focusId", "0303"}, {".001result", "error"}, {".001menu-key", "1"}});
    model.widgetCount = 9;
    model.imageBoxCount = 4;
    model.rectCount = 3;
    model.curveCount = 2;
    model.typeListLink = QStringLiteral("http://list/");
    MenuOpen = 1;
    MenuEntryCount = 5;
    MenuEntryPresent[11] = 1;
    ItemInfo *before = model.currentItem.get();
    before->kind = 3;

    model.resetPageItems();
    for (QString *value : kept)
        EXPECT_EQ(*value, QStringLiteral("kept"));
    for (QString *value : cleared)
        EXPECT_TRUE(value->isEmpty());
    EXPECT_EQ(model.initialFocusId, QStringLiteral("0101"));
    EXPECT_EQ(model.resultError, 0);
    EXPECT_EQ(MenuKey, 0);
    EXPECT_EQ(model.widgetCount + model.imageBoxCount + model.rectCount + model.curveCount, 0);
    EXPECT_EQ(MenuOpen + MenuEntryCount + MenuEntryPresent[11], 0);
    EXPECT_EQ(model.currentItem->kind, 0);
    // The list address belongs to the download list, not to the page.
    EXPECT_EQ(model.typeListLink, QStringLiteral("http://list/"));
    for (QString *value : kept)
        value->clear();
}
