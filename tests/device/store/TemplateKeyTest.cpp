/*
 * Sends key presses to a store page window and checks the signalled address, the current and
 * previous links, the refresh state, the focus and the text position. Much of that state is
 * global, so the fixture sets it before a test and clears or restores it afterwards. Buttons are
 * put straight into the window's item table, which lets a test pick key codes and links without
 * parsing a page. With StoreOnlineFlag at 1 links resolve against the portal; with 0 they are
 * looked up among the package's members.
 */
#include "EinkGlobals.h"
#include "ImageBoxLabel.h"
#include "JButton.h"
#include "MainTimer.h"
#include "ScreenStatus.h"
#include "StorePackageGlobals.h"
#include "StorePackageUnpacker.h"
#include "StorePageGlobals.h"
#include "StoreRequest.h"
#include "StoreTestServer.h"
#include "Template.h"
#include "TemplateTestFixture.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QScrollBar>
#include <QTextEdit>

namespace {

// The base fixture runs first in both directions: its SetUp comes before the store values are set,
// and its TearDown before they are put back.
class TemplateKeyTest : public TemplateTestFixture {
protected:
    void SetUp() override {
        TemplateTestFixture::SetUp();
        savedPortal = StoreServerUrl;
        savedFolder = StorePageFolder;
        StoreOnlineFlag = 1;
        StoreServerUrl = QStringLiteral("http://portal/");
        // Both links start empty because a key press may shift the current link into the previous
        // one, and a leftover would show up in the next comparison.
        g_curJsonLinkString.clear();
        g_prevJsonLinkString.clear();
        StoreDownloadRunning = StorePageLoading = 0;
        textZoomSteps = 0;
    }
    void TearDown() override {
        TemplateTestFixture::TearDown();
        StoreServerUrl = savedPortal;
        // SetUp leaves the folder as it is; the package link test moves it into its temporary
        // directory, and this puts it back.
        StorePageFolder = savedFolder;
        g_curJsonLinkString.clear();
        g_prevJsonLinkString.clear();
        MenuOpen = 0;
        for (int i = 0; i < MenuEntryLimit; ++i) {
            // The entries are children of a test's window and are gone by now, so the global table
            // must not keep their pointers into the next test.
            MenuEntryButtons[i] = nullptr;
            MenuEntryPresent[i] = 0;
        }
        MenuEntryCount = 0;
        g_packageMembers.clear();
        g_packageMemberCount = 0;
    }

    // Adds a page button with its key, link, type and label.
    static JButton *addButton(Template &window, int key, const char *link,
                              const char *type = "text-list", const char *text = "") {
        // The window is the parent and deletes the button, so callers never free it.
        auto *button = new JButton(&window);
        button->keyCode = key;
        button->link = QString::fromLatin1(link);
        button->type = QString::fromLatin1(type);
        button->setText(QString::fromLatin1(text));
        // The order of calls is the item order, which matters when two buttons share a key. The
        // index is not checked here, so callers stay within the table.
        window.itemWidgets[window.widgetCount++] = button;
        return button;
    }
    // sendEvent delivers before it returns and does not take the event over, so the event may live
    // on the stack and results can be read right after the call.
    static void press(Template &window, int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &event);
    }

    QString savedPortal;
    QString savedFolder;
};

} // namespace

TEST_F(TemplateKeyTest, OnlineKeysFollowTheirItems) {
    const struct {
        const char *name;
        bool menuOpen;
        int key;
        // Emitted addresses joined with a bar, so a second emission would make the comparison
        // fail. Empty stands for no request.
        const char *signal;
        const char *current;
        // Empty here means the links were not shifted, except for the return key, which empties
        // the current link too.
        const char *previous;
        // The flag is set to 0 before the press. It is expected to become 1 even for a key without
        // an item, but to stay 0 on leaving the store or closing the menu.
        int delayFresh;
    } cases[] = {
        {"the first of two buttons of a key", false, 5, "http://portal/a.json",
         "http://portal/a.json", "http://portal/cur.json", 1},
        {"an empty link shifts the links and asks for nothing", false, 9, "", "http://portal/",
         "http://portal/cur.json", 1},
        {"the shown page again", false, 2, "http://portal/cur.json", "http://portal/cur.json", "",
         1},
        {"a submit link sends the form and the device", false, 6,
         "http://portal/form?submit=1&a=1&b=2&deviceId=DEV1", "http://portal/cur.json", "", 1},
        {"an input with a label submits the input link", false, 12,
         "http://portal/find?a=1&b=2&deviceId=DEV1", "http://portal/cur.json", "", 1},
        {"a key no item has", false, 17, "", "http://portal/cur.json", "", 1},
        {"return leaves the store", false, 13, "", "", "", 0},
        {"menu key 5 is entry 1", true, 5, "http://portal/m1.json", "http://portal/m1.json",
         "http://portal/cur.json", 1},
        {"menu key 14 has no entry", true, 14, "", "http://portal/cur.json", "", 1},
        {"menu key 10 closes the menu", true, 10, "", "http://portal/cur.json", "", 0},
    };
    const QString savedVer = VerNum;
    // This global supplies the deviceId value at the end of the submitted addresses.
    VerNum = QStringLiteral("DEV1");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Template window;
        // Two buttons share key 5 and a.json was added first, so it wins. With the menu open the
        // same key picks menu entry 1 instead.
        addButton(window, 5, "a.json");
        addButton(window, 5, "b.json");
        addButton(window, 4, "Menu1");
        // The button's own link is empty; its label makes the key submit InputLink, giving
        // find?a=1&b=2&deviceId=DEV1.
        addButton(window, 12, "", "INPUT", "typed");
        // The link already has a question mark, so the form values are appended with an ampersand:
        // form?submit=1&a=1 and so on.
        addButton(window, 6, "form?submit=1");
        addButton(window, 9, "");
        // Equals the current link, so the page is requested again while the previous link stays
        // empty.
        addButton(window, 2, "cur.json");
        addButton(window, 13, "back-RETURN");
        window.formValues = {{QStringLiteral("a"), QStringLiteral("1")},
                             {QStringLiteral("b"), QStringLiteral("2")}};
        InputLink = QStringLiteral("find");
        auto *entry1 = new JButton(&window);
        entry1->link = QStringLiteral("m1.json");
        auto *entry0 = new JButton(&window);
        entry0->link = QStringLiteral("close");
        MenuEntryButtons[1] = entry1;
        MenuEntryButtons[0] = entry0;
        MenuEntryPresent[0] = MenuEntryPresent[1] = 1;
        MenuEntryCount = 2;
        MenuOpen = c.menuOpen ? 1 : 0;
        g_curJsonLinkString = QStringLiteral("http://portal/cur.json");
        g_prevJsonLinkString.clear();
        UiNeedDelayFresh = 0;
        QStringList emitted;
        QObject::connect(&window, &Template::destory_signal,
                         [&emitted](const QString &a) { emitted << a; });
        press(window, c.key);
        EXPECT_EQ(emitted.join(QLatin1Char('|')).toStdString(), c.signal);
        EXPECT_EQ(g_curJsonLinkString, QString::fromLatin1(c.current));
        EXPECT_EQ(g_prevJsonLinkString, QString::fromLatin1(c.previous));
        EXPECT_EQ(int(UiNeedDelayFresh), c.delayFresh);
        EXPECT_EQ(SlotpressBusy, 0);
        // The window dies at the end of this iteration and takes the entries with it, so the table
        // is emptied first.
        for (int i = 0; i < MenuEntryLimit; ++i)
            MenuEntryButtons[i] = nullptr;
        InputLink.clear();
    }
    VerNum = savedVer;
}

TEST_F(TemplateKeyTest, MenuOpensAsAPartialUpdateOfItsRectangle) {
    Template window;
    // A folder in front of Menu1 does not stop the link from opening the menu.
    addButton(window, 4, "store/Menu1");
    auto *entry = new JButton(&window);
    MenuEntryButtons[2] = entry;
    MenuEntryPresent[2] = 1;
    // The count, not the number of present entries, gives the height: 3 entries of 40 make 120,
    // though just entry 2 exists.
    MenuEntryCount = 3;
    MenuEntryHeight = 40;
    MenuEntryWidth = 200;
    MenuLeft = 10;
    press(window, 4);
    EXPECT_EQ(MenuOpen, 1);
    EXPECT_EQ(int(UiFreshMode), 1);
    EXPECT_EQ(QRect(UiFreshRect.x, UiFreshRect.y, UiFreshRect.w, UiFreshRect.h),
              QRect(10, 0, 200, 120));
    // The window is never shown, so isVisible would be false; isVisibleTo tells whether the entry
    // would appear along with its window.
    EXPECT_TRUE(entry->isVisibleTo(&window));
    EXPECT_TRUE(entry->boxBottom);

    // Keys are dropped while the next page loads.
    StorePageLoading = 1;
    // The 9 is a mark that a refresh request would overwrite. A dropped key must leave it alone
    // and still release the busy flag.
    UiFreshMode = 9;
    SlotpressBusy = 1;
    press(window, 5);
    EXPECT_EQ(int(UiFreshMode), 9);
    EXPECT_EQ(SlotpressBusy, 0);
    StorePageLoading = 0;
}

TEST_F(TemplateKeyTest, PackageFocusFollowsNeighbourNumbers) {
    StoreOnlineFlag = 0;
    const struct {
        const char *name;
        int from;
        int key;
        // Neighbours are box ids counted from 1, while from and to are table indexes counted from
        // 0. Id 3 therefore leads to index 2, and id 0 means no neighbour, so the focus steps and
        // wraps.
        int downId;
        int upId;
        int to;
    } cases[] = {
        {"up from the first wraps to the last", 0, 6, 0, 0, 2},
        {"down from the last wraps to the first", 2, 2, 0, 0, 0},
        {"down to neighbour 3", 0, 2, 3, 0, 2},
        {"a neighbour record without a box keeps the focus", 0, 2, 5, 0, 0},
        {"a neighbour past the table keeps the focus", 0, 2, 500, 0, 0},
        {"up to neighbour 2", 2, 6, 0, 2, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Template window;
        window.focusFrame = new ImageBoxLabel(&window, 0, 0, 10, 10);
        for (int i = 0; i < 3; ++i) {
            window.imageBoxes[i] = StoreImageBox();
            window.imageBoxes[i].x = 100 * (i + 1);
            window.imageBoxes[i].y = 50;
            window.imageBoxes[i].width = 40;
            window.imageBoxes[i].height = 30;
            window.imageBoxes[i].boxId = i + 1;
        }
        window.imageBoxCount = 3;
        window.focusedBox = c.from;
        window.imageBoxes[c.from].downId = c.downId;
        window.imageBoxes[c.from].upId = c.upId;
        press(window, c.key);
        EXPECT_EQ(window.focusedBox, c.to);
        if (c.to != c.from) {
            // The frame stands 4 pixels outside the box on every side: for index 2 the box at
            // 300,50 sized 40x30 gives 296,46 sized 48x38.
            EXPECT_EQ(window.focusFrame->geometry(), QRect(100 * (c.to + 1) - 4, 46, 48, 38));
            EXPECT_EQ(int(UiFreshMode), 2);
        }
    }
}

TEST_F(TemplateKeyTest, PackageLinksOpenTheirFirstMemberOnce) {
    StoreOnlineFlag = 0;
    // The member is extracted into the page folder: this test's own, never
    // the machine's /root.
    StorePageFolder = dir.path() + QStringLiteral("/root/flash/vq_book/");
    const QByteArray member = QFile::encodeName(StorePageFolder) + "page1.json";
    // The second name begins with the whole first name, so the lookup has two near matches and
    // must still open one page.
    g_packageMembers = {{member, 0}, {member + ".bak", 0}};
    g_packageMemberCount = 2;
    Template window;
    addButton(window, 3, "sub/page1.json");
    addButton(window, 4, "nothing.json");
    QStringList emitted;
    QObject::connect(&window, &Template::destory_signal,
                     [&emitted](const QString &a) { emitted << a; });
    press(window, 3);
    press(window, 4);
    // The link's sub folder stays in the signalled path although the member is stored without it.
    // The link with no member signals nothing.
    EXPECT_EQ(emitted, QStringList{StorePageFolder + QStringLiteral("sub/page1.json")});
}

TEST_F(TemplateKeyTest, PackageLongTextZoomsAndPages) {
    StoreOnlineFlag = 0;
    SystemCurStatusFlag = 6;
    Template window;
    // The package page here has no page text; the long text is laid by hand.
    g_packageJsonEmpty = 0;
    ASSERT_NE(window.textBox, nullptr);
    window.magnityMode = 1;
    window.pagerFont = QFont(QStringLiteral("DejaVu Sans"), 12);
    // Both corners are inclusive, so the area is 400 by 500 pixels. layoutTextBox takes the same
    // corners and returns the page count, after the text and font are in place.
    window.MyPager_Rect = QRect(QPoint(10, 100), QPoint(409, 599));
    window.longText = QStringLiteral("word ").repeated(3000);
    window.pageCount = window.layoutTextBox(window.pagerFont, 10, 100, 409, 599);
    window.currentPage = 1;
    // More than two pages are needed so that page 2 is not already the last one.
    ASSERT_GT(window.pageCount, 2);

    // Zooming out at step 0 must not shrink the font below its starting size.
    press(window, 7);
    EXPECT_EQ(window.pagerFont.pointSize(), 12);
    press(window, 8);
    press(window, 8);
    EXPECT_EQ(window.pagerFont.pointSize(), 28);
    // Two presses undo the two zoom steps; the third checks that the count stops at 0 instead of
    // going negative.
    for (int i = 0; i < 3; ++i)
        press(window, 7);
    EXPECT_EQ(window.pagerFont.pointSize(), 12);
    EXPECT_EQ(textZoomSteps, 0);

    // The box scrolls a page at a time however it is shown.
    window.textBox->resize(400, window.textBox->height());
    press(window, 14);
    EXPECT_EQ(window.currentPage, 2);
    EXPECT_GT(window.textBox->verticalScrollBar()->value(), 0);
    // The second press happens on page 1 and must change neither the page nor the scroll position.
    press(window, 15);
    press(window, 15);
    EXPECT_EQ(window.currentPage, 1);
    EXPECT_EQ(window.textBox->verticalScrollBar()->value(), 0);
    window.currentPage = window.pageCount;
    press(window, 14);
    EXPECT_EQ(window.currentPage, window.pageCount);
    press(window, Qt::Key_PageDown);
    EXPECT_EQ(window.currentPage, window.pageCount);

    // Without a magnified text the pager does nothing.
    window.magnityMode = 0;
    // The current page is the last of several, so a step back would be possible and would show in
    // the number.
    window.slot_MypagerPre();
    EXPECT_EQ(window.currentPage, window.pageCount);
}
