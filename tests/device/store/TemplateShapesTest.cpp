/*
 * Checks how menu, rectangle, line and image box items of a page turn into widgets, table records
 * and painted pixels of a Template window, and where the builders stop. The first test takes the
 * whole path: writePage stores the page, the constructor loads it, and the records, the global
 * menu tables and a grabbed picture are compared with it. The second loads no page and calls the
 * builders directly with indexes and ids at and past the table ends. The menu tables are globals
 * the fixture does not reset, so a test that counts entries by hand must clear the count first.
 */
#include "ImageBoxLabel.h"
#include "JButton.h"
#include "ScreenStatus.h"
#include "StorePackageGlobals.h"
#include "StorePageGlobals.h"
#include "StoreTestServer.h"
#include "Template.h"
#include "TemplateTestFixture.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

// Opens the builders to the test.
class TemplateShapesWindow : public Template {
public:
    using Template::buildImageBoxItem;
    using Template::buildMenuItem;
    using Template::buildRectItem;
};

// Adds nothing to the fixture; the class of its own gives these tests their own suite name.
class TemplateShapesTest : public TemplateTestFixture {
protected:
};

// A gray value under 64 counts as black, so a smoothed edge need not be pure black. The point must
// lie inside the image.
bool templateShapesBlack(const QImage &image, int x, int y) {
    return qGray(image.pixel(x, y)) < 64;
}

} // namespace

TEST_F(TemplateShapesTest, BuildsMenusRectanglesLinesAndBoxes) {
    writePage(
        "{'001typelist':'menu','001menu-key':'1','001menu-id':'menu.json',"
        "'001menu-item0001Home':{'#h#':'30','#w#':'100','#x#':'10','#y#':'700','action':'home.json'"
        ","
        "'keybroad':'1','state':'0'},"
        "'001menu-item0002Back':{'#h#':'30','#w#':'120','#x#':'10','#y#':'730','action':'back.json'"
        ","
        "'keybroad':'3','state':'0'},"
        "'001menu-item0003Far':{'#h#':'30','#w#':'100','#x#':'10','#y#':'760','keybroad':'12','"
        "state':'0'},"
        "'002typelist':'rect','002#x#':'20','002#y#':'40','002#w#':'200','002#h#':'50',"
        "'002is-circle':'true','002stuff-color':'#ffffff','002keybroad':'0102','002text':'Box',"
        "'003typelist':'line','003#x#':'10','003#y#':'20','003#w#':'300','003#h#':'20','003is-real'"
        ":'true',"
        "'004typelist':'imagebox','004#x#':'100','004#y#':'200','004#w#':'50','004#h#':'60',"
        "'004right-id':'3','004link':'a.json',"
        "'005typelist':'imagebox','005#x#':'300','005#y#':'200','005#w#':'50','005#h#':'60','"
        "005boxid':'3',"
        "'006typelist':'imagebox','006boxid':'101','006#x#':'7',"
        "'007typelist':'imagebox','007boxid':'-5','007#x#':'9'}");
    // The page must be written before this line: with StoreOnlineFlag at 0 the constructor itself
    // loads it and builds the items.
    Template window;
    window.resize(600, 800);

    // The menu: a hidden boxed button, entries 1 and 3 by their raw numbers;
    // entry 12 has no key to stand on.
    ASSERT_EQ(window.widgetCount, 2);
    auto *menu = qobject_cast<JButton *>(window.itemWidgets[0]);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->boxed);
    // The window is never shown, so isVisible would be false for any child; isVisibleTo tells
    // whether the button itself is hidden.
    EXPECT_FALSE(menu->isVisibleTo(&window));
    EXPECT_EQ(menu->keyCode, 5);
    EXPECT_EQ(menu->link, QStringLiteral("menu.json"));
    EXPECT_EQ(MenuEntryCount, 2);
    for (int i = 0; i < MenuEntryLimit; ++i)
        EXPECT_EQ(MenuEntryPresent[i], i == 1 || i == 3 ? 1 : 0) << i;
    // The slot follows keybroad, not the number in the key: menu-item0002Back has keybroad 3 and
    // lands in slot 3.
    auto *home = qobject_cast<JButton *>(MenuEntryButtons[1]);
    auto *back = qobject_cast<JButton *>(MenuEntryButtons[3]);
    ASSERT_TRUE(home && back);
    EXPECT_EQ(home->text(), QStringLiteral("Home"));
    EXPECT_EQ(home->link, QStringLiteral("home.json"));
    EXPECT_EQ(home->keyCode, 1);
    EXPECT_EQ(home->geometry(), QRect(10, 700, 100, 30));
    EXPECT_EQ(back->text(), QStringLiteral("Back"));
    EXPECT_EQ(back->keyCode, 3);
    // The entries are 100, 120 and 100 wide, so the shared width is not the widest one.
    EXPECT_EQ(MenuEntryWidth, 100);
    EXPECT_TRUE(home->boxed && !home->isVisibleTo(&window));

    // The rectangle, its button under its id, and the line.
    ASSERT_EQ(window.rectCount, 1);
    EXPECT_EQ(QRect(window.rectX[0], window.rectY[0], window.rectWidth[0], window.rectHeight[0]),
              QRect(20, 40, 200, 50));
    EXPECT_EQ(window.rectRound[0], QStringLiteral("true"));
    EXPECT_EQ(window.rectBorder[0], QStringLiteral("true"));
    EXPECT_EQ(window.rectFillColour[0], QStringLiteral("#ffffff"));
    EXPECT_EQ(window.focusIds.value(QStringLiteral("0102"), -1), 1);
    ASSERT_EQ(window.lines.x1.size(), 1);
    // A line's #w# and #h# are its end point, not a size: 300 and 20 end it at (300, 20), not at
    // (310, 40).
    EXPECT_EQ(QLine(window.lines.x1[0], window.lines.y1[0], window.lines.x2[0], window.lines.y2[0]),
              QLine(10, 20, 300, 20));

    // Boxes: the first without a number fills record 0, number 3 record 2;
    // number 101 is past the table; a negative number counts as none and so
    // fills the record at the count, 2 again.
    EXPECT_EQ(window.imageBoxCount, 3);
    EXPECT_EQ(QRect(window.imageBoxes[0].x, window.imageBoxes[0].y, window.imageBoxes[0].width,
                    window.imageBoxes[0].height),
              QRect(100, 200, 50, 60));
    EXPECT_EQ(window.imageBoxes[0].rightId, 3);
    EXPECT_EQ(window.imageBoxes[0].link, QStringLiteral("a.json"));
    EXPECT_EQ(window.imageBoxes[2].x, 9);
    EXPECT_EQ(window.imageBoxes[2].boxId, 0);
    // Record 1 was never filled and keeps -1, which tells it from a box stored without a number,
    // whose id is 0.
    EXPECT_EQ(window.imageBoxes[1].boxId, -1);

    // The focus frame surrounds box 0, and the key pictures of a page with
    // boxes are there.
    ASSERT_NE(window.focusFrame, nullptr);
    // The frame stands 4 pixels outside the box on each side: 100 - 4 = 96, 200 - 4 = 196, 50 + 8
    // = 58, 60 + 8 = 68.
    EXPECT_EQ(window.focusFrame->geometry(), QRect(96, 196, 58, 68));
    EXPECT_NE(window.upImage, nullptr);
    EXPECT_NE(window.doneImage, nullptr);

    const QImage frame = window.grab().toImage();
    const struct {
        const char *what;
        int x;
        int y;
        bool black;
    } points[] = {
        {"frame top", 120, 197, true},         {"frame left", 97, 230, true},
        {"inside the frame", 125, 230, false}, {"line", 150, 20, true},
        {"above the line", 150, 18, false},    {"rect border top", 120, 40, true},
        {"rect inside", 60, 50, false},        {"plain page", 400, 500, false},
    };
    for (const auto &p : points)
        EXPECT_EQ(templateShapesBlack(frame, p.x, p.y), p.black) << p.what;
}

TEST_F(TemplateShapesTest, TablesStopAtTheirEnds) {
    // Online the constructor loads no page, so the tables start empty.
    StoreOnlineFlag = 1;
    TemplateShapesWindow window;
    // Rectangles past the hundredth and widgets past the two hundredth.
    for (int i = 0; i < 105; ++i)
        window.buildRectItem(i);
    EXPECT_EQ(window.rectCount, 100);
    EXPECT_EQ(window.widgetCount, 100);
    // With the count back at 0 only the argument can refuse the next two calls: 200 is one past
    // the last widget slot, -1 before the first.
    window.rectCount = 0;
    window.buildRectItem(200);
    window.buildRectItem(-1);
    EXPECT_EQ(window.rectCount, 0);
    EXPECT_EQ(window.widgetCount, 100);

    // Box ids start at 1, so 100 is the last valid one and goes to record 99; 101 and 1000 store
    // nothing.
    for (int id : {101, 100, 1000}) {
        window.currentItem->boxId = id;
        window.buildImageBoxItem();
    }
    EXPECT_EQ(window.imageBoxCount, 1);
    EXPECT_EQ(window.imageBoxes[99].boxId, 100);
    // Id 0 means no number, so the box would go to the record at the count, and 100 is already
    // past the table.
    window.currentItem->boxId = 0;
    window.imageBoxCount = 100;
    window.buildImageBoxItem();
    EXPECT_EQ(window.imageBoxCount, 100);

    // A menu with no widget slot left still keeps its entries.
    window.entryTable = &g_jsonEntryTable;
    g_jsonEntryTable = JsonEntryTable();
    g_jsonEntryTable.entries = {{QStringLiteral("menu-item0001A.keybroad"), QStringLiteral("0")},
                                {QStringLiteral("menu-item0001A.state"), QStringLiteral("0")},
                                {QStringLiteral("menu-item0002B.keybroad"), QStringLiteral("-1")}};
    g_jsonEntryTable.count = 3;
    // The count is global and may still hold another test's entries. Of the two entries below,
    // keybroad 0 is kept in slot 0 and -1 is dropped, which leaves 1.
    MenuEntryCount = 0;
    window.buildMenuItem(0, 10, 200);
    EXPECT_EQ(MenuEntryCount, 1);
    EXPECT_EQ(MenuEntryPresent[0], 1);
    EXPECT_EQ(window.widgetCount, 100);
}
