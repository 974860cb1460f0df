/*
 * Checks where text and list items of a page place their buttons and what happens when a page asks
 * for more than the tables hold. Each case is a small page: writePage stores it, a new Template
 * loads it in its constructor, and rows() turns the item buttons into one string to compare. The
 * fixture leaves the store offline, without which the constructor would load nothing. The last
 * test feeds oversized lists and uneven curves and looks at the counts.
 */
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

class TemplateTextTest : public TemplateTestFixture {
protected:
    // "text|x,y,w,h|link" of every item button.
    static QStringList rows(const Template &window) {
        // Rows come in widget slot order, and every counted slot must hold a JButton. Without
        // widgets the list is empty and joins to an empty string, which is what the case without a
        // count expects.
        QStringList out;
        for (int i = 0; i < window.widgetCount; ++i) {
            const auto *button = qobject_cast<JButton *>(window.itemWidgets[i]);
            const QRect g = button->geometry();
            out << QStringLiteral("%1|%2,%3,%4,%5|%6")
                       .arg(button->text())
                       .arg(g.x())
                       .arg(g.y())
                       .arg(g.width())
                       .arg(g.height())
                       .arg(button->link);
        }
        return out;
    }
};

} // namespace

// Rows across move on by their own width before they are placed. From x 10 with widths 100, 120
// and 90 they stand at 110, 230 and 320; at 16 pixels a character, Ab is 32 wide and stands at 32,
// Cde is 48 wide and stands at 80. A row's link is the item's link followed by the row's value, so
// list?id= and 7 give list?id=7.
TEST_F(TemplateTextTest, LaysOutTextsAndListRows) {
    // Rows down also step before the first one: from y 100 they stand at 137 and 174, each 60 / 2
    // = 30 high, while a page step of 40 gives 140 and 180 and a height of 40. In left-right rows
    // Hello needs 5 * 16 = 80 and is cut to 60, but World keeps its 80 under a limit of 100. Three
    // text-down entries take slots 0 to 2 and leave 3 empty, so the next item starts at 4.
    const struct {
        const char *name;
        const char *page;
        const char *rows;
    } cases[] = {
        {"a text at its own place; the next without content shows the previous one",
         "{'001typelist':'text','001count':'3','001#x#':'10','001#y#':'20','001#w#':'200','001#h#':"
         "'30',"
         "'001content':'Hello','002typelist':'text','002#x#':'10','002#y#':'60','002#w#':'200','"
         "002#h#':'30'}",
         "Hello|10,20,200,30|;Hello|10,60,200,30|"},
        {"content 0 is empty, 00 stays",
         "{'001typelist':'text','001#w#':'50','001#h#':'10','001content':'0',"
         "'002typelist':'text','002#w#':'50','002#h#':'10','002content':'00'}",
         "|0,0,50,10|;00|0,0,50,10|"},
        {"rows across with their own widths; value 0 has no link",
         "{'001typelist':'text-list','001count':'3','001#x#':'10','001#y#':'50','001#w#':'300','"
         "001#h#':'30',"
         "'001link':'list?id=','001#list#a-Alpha':'7','001#list#b-Beta':'0','001#list#c-Gamma':'9',"
         "'001#ls#a':'100','001#ls#b':'120','001#ls#c':'90'}",
         "Alpha|110,50,100,30|list?id=7;Beta|230,50,120,30|;Gamma|320,50,90,30|list?id=9"},
        {"rows across without all widths take 16 pixels a character",
         "{'001typelist':'text-list','001count':'2','001#x#':'0','001#y#':'0','001#w#':'200','001#"
         "h#':'30',"
         "'001#list#a-Ab':'1','001#list#b-Cde':'2','001#ls#a':'100'}",
         "Ab|32,0,32,30|1;Cde|80,0,48,30|2"},
        {"rows down, 37 apart without a step",
         "{'001typelist':'text-list','001count':'2','001area-derection':'top-bottom','001#x#':'5','"
         "001#y#':'100',"
         "'001#w#':'64','001#h#':'60','001#list#a-Ab':'1','001#list#b-Cd':'2'}",
         "Ab|5,137,32,30|1;Cd|5,174,32,30|2"},
        {"rows down by the page's step",
         "{'001typelist':'text-list','001count':'2','001area-derection':'top-bottom','001#ss#':'40'"
         ",'001#x#':'5',"
         "'001#y#':'100','001#w#':'64','001#h#':'60','001#list#a-Ab':'1','001#list#b-Cd':'2'}",
         "Ab|5,140,32,40|1;Cd|5,180,32,40|2"},
        {"a list without a count builds nothing",
         "{'001typelist':'text-list','001#w#':'64','001#h#':'60','001#list#a-Ab':'1'}", ""},
        {"top-bottom rows down: each 64 below its coordinate, the item's size and link",
         "{'001typelist':'text-list-top-bottom','001count':'2','001area-derection':'top-bottom',"
         "'001#x#':'5','001#y#':'0','001#w#':'64','001#h#':'30','001link':'go',"
         "'001#list#a-Ab':'100','001#list#b-Cd':'200'}",
         "Ab|5,164,64,30|go;Cd|5,264,64,30|go"},
        {"top-bottom rows across: at their coordinates, 16 pixels a character",
         "{'001typelist':'text-list-top-bottom','001count':'2','001#x#':'5','001#y#':'7',"
         "'001#w#':'64','001#h#':'30','001link':'go','001#list#a-Ab':'10','001#list#b-Cde':'300'}",
         "Ab|10,7,32,30|go;Cde|300,7,48,30|go"},
        {"left-right rows: the text's width, cut to the row's own width",
         "{'001typelist':'text-list-left-right','001count':'2','001#w#':'600','001#h#':'30',"
         "'001#list#a-Hello':'10','001#list#b-World':'200','001#ls#a':'60','001#ls#b':'100'}",
         "Hello|10,0,60,30|;World|200,0,80,30|"},
        {"a list counting more rows than it names shows the named ones",
         "{'001typelist':'text-list-left-right','001count':'9','001#w#':'600','001#h#':'30',"
         "'001#list#a-Ab':'10'}",
         "Ab|10,0,32,30|"},
        {"text-down items: value, row count and first slot; one slot stays empty after each",
         "{'001typelist':'text-down','001count':'3','001#w#':'100','001#h#':'30','001value':'A7',"
         "'001#downlist#a-One':'1','001#downlist#b-Two':'2','001#downlist#c-Three':'3',"
         "'002typelist':'text-down','002count':'1','002#y#':'40','002#w#':'100','002#h#':'30',"
         "'002value':'B','002#downlist#a-Four':'4'}",
         "|0,0,100,30|A7-3-0;|0,40,100,30|B-1-4"},
    };
    for (const auto &c : cases) {
        // Names the case in a failure message, since all cases share one EXPECT line.
        SCOPED_TRACE(c.name);
        writePage(c.page);
        // A new window for each case, so no widget or text of the case before can show up in its
        // rows.
        Template window;
        // As standard strings the two sides are compared by content and printed readably on
        // failure.
        EXPECT_EQ(rows(window).join(QLatin1Char(';')).toStdString(), c.rows);
    }
}

TEST_F(TemplateTextTest, HostileCountsStopAtTheTables) {
    // The page claims 5000 rows and names 150; both are more than the 100 the row table holds.
    QByteArray page = "{'001typelist':'text-list','001count':'5000','001#w#':'5000','001#h#':'30'";
    // One arg call fills both %1 places, padded to three digits: row 7 becomes
    // '001#list#007-R':'007'.
    for (int i = 0; i < 150; ++i)
        page += QStringLiteral(",'001#list#%1-R':'%1'").arg(i, 3, 10, QLatin1Char('0')).toLatin1();
    page += ",'002typelist':'text','002content':'late'";
    // The three lists differ in length on purpose: T has three values, P two and M one.
    page += ",'003typelist':'curve-list','003#T#':'1,2,3','003#P#':'5,6','003#M#':'9'";
    page += ",'004typelist':'curve-list','004#T#':'1','004#P#':'1'";
    page += ",'005typelist':'curve-list','005#T#':'1,2','005#P#':'1,2'}";
    writePage(page);
    Template window;
    // One hundred rows fit the row table; the text after them gets its
    // widget, and a third curve list has no record.
    EXPECT_EQ(window.widgetCount, 101);
    EXPECT_EQ(window.curveCount, 2);
    // The number of points follows T. Values P and M do not have are read as 0, so each point has
    // all its numbers.
    EXPECT_EQ(window.curves[0].pointCount, 3);
    EXPECT_EQ(window.curves[0].pValues[2], 0);
    EXPECT_EQ(window.curves[0].mValues[1], 0);
    EXPECT_EQ(window.curves[0].mValues[0], 9);
    EXPECT_EQ(window.curves[1].pointCount, 1);
    // Nothing is compared here; painting curves with a single point or filled-up values just has
    // to come through.
    window.grab();

    // Two lists of 100 named rows fill all 200 widget slots, although each claims 300.
    page = "{'001typelist':'text-list','001count':'300','001#w#':'300','001#h#':'30'";
    for (int i = 0; i < 100; ++i)
        page += QStringLiteral(",'001#list#%1-R':'%1'").arg(i, 3, 10, QLatin1Char('0')).toLatin1();
    page += ",'002typelist':'text-list','002count':'300','002#w#':'300','002#h#':'30'";
    for (int i = 0; i < 100; ++i)
        page += QStringLiteral(",'002#list#%1-R':'%1'").arg(i, 3, 10, QLatin1Char('0')).toLatin1();
    // This text comes when the slots are used up, so it must get no widget.
    page += ",'003typelist':'text','003content':'past the widgets'}";
    writePage(page);
    Template full;
    // 100 + 100 rows; a count of 201 would mean the text was written past the table.
    EXPECT_EQ(full.widgetCount, 200);
}
