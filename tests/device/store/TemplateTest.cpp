/*
 * Checks the Template window's methods one at a time: its meta-object order, the pictures of its
 * mode, item composing, text paging, focus look-ups, radio choices, teardown and screen update.
 * SetUp puts the store online so that a new window loads no page; a test then fills the window's
 * members by hand and calls the method it is about. A test that needs the text box or a loaded
 * page must set StoreOnlineFlag and SystemCurStatusFlag before it constructs the window, because
 * the constructor decides by them. Form values and the item type are globals the fixture leaves
 * alone, so the tests clear them themselves.
 */
#include "Template.h"
#include "EinkGlobals.h"
#include "ImageBoxLabel.h"
#include "JButton.h"
#include "MessageDialog.h"
#include "ScreenStatus.h"
#include "StorePackageGlobals.h"
#include "StorePageGlobals.h"
#include "StoreTestServer.h"
#include "TemplateTestFixture.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <QMetaMethod>
#include <QPointer>
#include <QTemporaryDir>
#include <QTextEdit>

namespace {

class TemplateTest : public TemplateTestFixture {
protected:
    // The fixture's SetUp has to run first: it saves the old flag and then sets it to 0, so a 1
    // written earlier would be lost here and wrongly restored at the end.
    void SetUp() override {
        TemplateTestFixture::SetUp();
        StoreOnlineFlag = 1;
    }
    // Returns the first label that has exactly this geometry and a picture, or null. A label in
    // the right place without a pixmap does not count.
    static QLabel *templateTestPictureAt(Template &window, const QRect &rect) {
        for (QLabel *label : window.findChildren<QLabel *>()) {
            if (label->geometry() == rect && !label->pixmap(Qt::ReturnByValue).isNull())
                return label;
        }
        return nullptr;
    }
};

} // namespace

// Moc numbers signals before slots and each group in declaration order, so moving a declaration in
// the class changes the indexes this list pins down.
TEST_F(TemplateTest, DeclaresItsSignalAndSlotsInOrder) {
    const char *const methods[] = {"destory_signal(QString)",
                                   "slot_enterReadBook()",
                                   "slot_cancelDownload()",
                                   "slot_closeMy_MsgWidget()",
                                   "MousePressEvent()",
                                   "Close()",
                                   "RadioSelect()",
                                   "updateLable(int)",
                                   "inputText(int)",
                                   "submitLink(int)",
                                   "downloadFile()",
                                   "cancelDownload()",
                                   "httpRequestFinished(int,bool)",
                                   "readResponseHeader(int)",
                                   "updateDataReadProgress(int,int)",
                                   "closeSSDownLoad()",
                                   "GetIdIndex(int,QString)",
                                   "GetHashIdIndex(int,QString)",
                                   "rtcDownloadList()",
                                   "rtcInitDownoadJason(QString,QString)",
                                   "rtcMain()",
                                   "slot_MypagerPre()",
                                   "slot_MypagerNext()"};
    const QMetaObject &meta = Template::staticMetaObject;
    // methodOffset skips the methods inherited from the base classes. The count is asserted first
    // because the loop indexes by the length of the list.
    ASSERT_EQ(meta.methodCount() - meta.methodOffset(), int(sizeof methods / sizeof methods[0]));
    for (int i = 0; i < int(sizeof methods / sizeof methods[0]); ++i)
        EXPECT_EQ(meta.method(meta.methodOffset() + i).methodSignature(), QByteArray(methods[i]))
            << i;

    Template window;
    window.widgetCount = 3;
    // invokeMethod returns true only if it finds a slot of this name and these argument types, so
    // the calls check the signatures as well.
    EXPECT_TRUE(QMetaObject::invokeMethod(&window, "updateLable", Q_ARG(int, 4)));
    EXPECT_TRUE(
        QMetaObject::invokeMethod(&window, "updateDataReadProgress", Q_ARG(int, 1), Q_ARG(int, 2)));
    EXPECT_EQ(window.widgetCount, 3);
    // The three counted slots were never filled, and teardown deletes the widgets up to the count,
    // so it goes back to 0 before the window dies.
    window.widgetCount = 0;
}

TEST_F(TemplateTest, ShowsTheKeyPicturesOfItsMode) {
    writePage("{'001typelist':'return','001text':'x'}");
    const QRect fresh(554, 10, 44, 44);
    const QRect back(554, 736, 44, 44);
    {
        // Online the opener loaded the page: the window loads nothing.
        Template window;
        // A page file exists at this point, so a count of 0 shows that the constructor did not
        // read it.
        EXPECT_EQ(g_jsonEntryTable.count, 0);
        EXPECT_EQ(window.freshImage, nullptr);
        EXPECT_EQ(window.returnImage, nullptr);
        EXPECT_EQ(window.textBox, nullptr);
        EXPECT_EQ(window.windowFlags() & Qt::FramelessWindowHint, Qt::FramelessWindowHint);
    }
    // Both flags have to be set before the second window is constructed.
    StoreOnlineFlag = 0;
    SystemCurStatusFlag = 6;
    // A package page comes from the package, not from the page file.
    g_packageJsonText =
        QStringLiteral("{\"001typelist\":\"return\",\"001text\":\"x\",\"002text\":\"y\"}");
    // Values other than zero, so that the sum of 0 below shows the constructor resets both fields.
    myTextInfo.kind = 1;
    myTmpInfo.Lable_y = 30;
    Template window;
    g_packageJsonText.clear();
    // The package text has three entries and the page file two, so 3 proves which of them was
    // read. Clearing the text just before does not matter, as the table is already filled.
    EXPECT_EQ(g_jsonEntryTable.count, 3);
    EXPECT_EQ(templateTestPictureAt(window, fresh), window.freshImage);
    EXPECT_EQ(templateTestPictureAt(window, back), window.returnImage);
    // Two null pointers would also compare equal, so the picture's existence needs a check of its
    // own.
    EXPECT_NE(window.freshImage, nullptr);
    EXPECT_EQ(window.upImage, nullptr);
    EXPECT_EQ(window.focusFrame, nullptr);
    ASSERT_NE(window.textBox, nullptr);
    EXPECT_FALSE(window.textBox->isVisible());
    // QRect takes both corners as inside, so this is an area of 100 by 100.
    EXPECT_EQ(window.MyPager_Rect, QRect(QPoint(0, 0), QPoint(99, 99)));
    EXPECT_EQ(myTextInfo.kind + myTmpInfo.Lable_y, 0);
    // The store's own pictures load from the resources.
    for (const char *name : {"up", "down", "done1", "fresh", "return", "zoomin", "zoomout"})
        EXPECT_FALSE(QPixmap(QStringLiteral(":/image/%1.png").arg(QLatin1String(name))).isNull())
            << name;
}

TEST_F(TemplateTest, ComposesAlignmentFontColoursAndLink) {
    Template window;
    // The code is a tens digit for the horizontal word (left 1, center 2, right 3) plus a unit for
    // the vertical one (bottom 1, center 2, top 3), in any letter case: Right and TOP give 33. The
    // last column holds Qt's flags, so 0x22 is right 0x02 with top 0x20. Codes 0, 10 and 30, which
    // lack a vertical word, end at 0x84, centred both ways; a lone bottom or top gives 0x01 or
    // 0x02 instead.
    const struct {
        const char *align;
        const char *valign;
        int code;
        int alignment;
    } cases[] = {
        {"Right", "TOP", 33, 0x22},   {"left right", "", 10, 0x84},   {"", "bottom", 1, 0x01},
        {"", "top", 3, 0x02},         {"right", "", 30, 0x84},        {"", "", 0, 0x84},
        {"left", "bottom", 11, 0x41}, {"center", "center", 22, 0x84}, {"left", "center", 12, 0x81},
        {"center", "top", 23, 0x24},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.align);
        auto *button = new JButton(&window);
        // composeItem takes the words from the window, not from the item, so they are set before
        // each call.
        window.alignWord = QString::fromLatin1(c.align);
        window.valignWord = QString::fromLatin1(c.valign);
        ItemInfo item;
        // A leftover value that composeItem must replace, not add flags to.
        item.alignment = 0x1234;
        window.composeItem(button, &item);
        EXPECT_EQ(window.alignCode, c.code);
        EXPECT_EQ(item.alignment, c.alignment);
        EXPECT_EQ(int(button->alignment()), c.alignment);
    }

    int pressed = 0;
    for (const char *decoration : {"bold", "Bold"}) {
        auto *button = new JButton(&window);
        window.decorationWord = QString::fromLatin1(decoration);
        // The button's type comes from this global, not from the item; it is cleared at the end so
        // that no later test sees it.
        StoreItemType = QStringLiteral("text-list");
        ItemInfo item;
        item.fontType = QStringLiteral("DejaVu Sans");
        item.fontSize = 12;
        item.fontColor = QStringLiteral("#ff0000");
        item.Lable_x = 10;
        item.Lable_y = 20;
        item.Lable_w = 100;
        item.Lable_h = 30;
        item.hasLine = 1;
        item.keyCode = 5;
        item.content = QStringLiteral("Hello");
        item.link = QStringLiteral("next.json");
        window.composeItem(button, &item);
        // Unlike the alignment words, the decoration is matched by exact case: bold gives weight
        // 75, Bold stays at the normal 50.
        EXPECT_EQ(button->font().weight(), QByteArray(decoration) == "bold" ? 75 : 50);
        EXPECT_EQ(button->geometry(), QRect(10, 20, 100, 30));
        EXPECT_EQ(button->palette().color(QPalette::Active, QPalette::WindowText), QColor(Qt::red));
        EXPECT_EQ(button->palette().color(QPalette::Inactive, QPalette::Window), QColor(Qt::white));
        EXPECT_TRUE(button->underlined);
        EXPECT_EQ(button->text(), QStringLiteral("Hello"));
        EXPECT_EQ(button->link, QStringLiteral("next.json"));
        EXPECT_EQ(button->keyCode, 5);
        EXPECT_EQ(button->type, QStringLiteral("text-list"));
        QObject::connect(button, &JButton::release_signal, [&pressed] { ++pressed; });
        emit button->release_signal();
    }
    EXPECT_EQ(pressed, 2);
    StoreItemType.clear();
}

TEST_F(TemplateTest, LaysTheLongTextOutInWholeLines) {
    // SetUp left the store online, where a window has no text box; offline with status 6 it gets
    // one.
    SystemCurStatusFlag = 6;
    StoreOnlineFlag = 0;
    Template window;
    ASSERT_NE(window.textBox, nullptr);
    QFont font(QStringLiteral("DejaVu Sans"), 12);
    const QFontMetrics metrics(font);
    const int line = metrics.ascent() + metrics.descent() + 1;
    window.longText = QStringLiteral("word ").repeated(2000);
    // The box holds one line less than fits whole, but at least one. A height of 5.5 lines fits 5
    // and gives 4, while 1.5 fits 1 and still gives 1, not 0.
    const struct {
        int height;
        int lines;
    } cases[] = {{5 * line, 4},
                 {5 * line + line / 2, 4},
                 {line + line / 2, 1},
                 {2 * line, 1},
                 {3 * line, 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.height);
        // The last four arguments are corners that belong to the area: 10 to 409 is 400 wide, and
        // the - 1 makes the height exactly c.height.
        const int pages = window.layoutTextBox(font, 10, 100, 409, 100 + c.height - 1);
        EXPECT_EQ(window.pageHeight, float(c.lines * line));
        EXPECT_EQ(window.textBox->geometry(), QRect(10, 100, 400, c.lines * line));
        EXPECT_GT(pages, 1);
        EXPECT_EQ(pages, window.countTextPages());
    }
    // Bigger type makes more pages; the steps are bounded.
    window.pagerFont = font;
    window.MyPager_Rect = QRect(QPoint(10, 100), QPoint(409, 599));
    window.pageCount = window.layoutTextBox(font, 10, 100, 409, 599);
    const int before = window.pageCount;
    window.currentPage = 3;
    window.enlargeTextFont(8);
    EXPECT_EQ(window.pagerFont.pointSize(), 20);
    // The old page number means nothing after a new layout, so reading starts again at page 1.
    EXPECT_EQ(window.currentPage, 1);
    EXPECT_GT(window.pageCount, before);
    // Steps of 0 and 20 are ignored, not cut to a limit: the size stays 20 through all four calls.
    for (int step : {0, 20})
        window.enlargeTextFont(step);
    window.reduceTextFont(20);
    window.reduceTextFont(0);
    EXPECT_EQ(window.pagerFont.pointSize(), 20);
    window.reduceTextFont(8);
    // 20 - 8 is 12 points again, so the same text in the same area must give the first page count.
    EXPECT_EQ(window.pageCount, before);
}

TEST_F(TemplateTest, FocusLookUpsAndRadioChoices) {
    Template window;
    window.focusIds = {
        {QStringLiteral("01ab"), 4}, {QStringLiteral("02ab"), 250}, {QStringLiteral("03ab"), -3}};
    window.imageFocusIds = {{QStringLiteral("0501"), 7}};
    // Ordinals start at 1 in key order: 01ab is 1, 02ab 2 and 03ab 3. That leaves 0 free for no
    // neighbour.
    int ordinal = 1;
    for (const QString &id : window.focusIds.keys())
        window.focusIdsByOrdinal.insert(ordinal++, id);
    // Kind 2 looks in focusIds and kind 1 in imageFocusIds. The result is held within the 200
    // widget slots, so 250 becomes 199 and -3 becomes 0; an unknown id gives 0 too.
    const struct {
        int kind;
        const char *id;
        int index;
    } hashes[] = {{2, "01ab", 4}, {2, "02ab", 199}, {2, "03ab", 0},
                  {1, "01ab", 0}, {1, "0501", 7},   {2, "", 0}};
    for (const auto &c : hashes)
        EXPECT_EQ(window.GetHashIdIndex(c.kind, QString::fromLatin1(c.id)), c.index) << c.id;
    // An empty id stands for the initial focus id, which is why the same look-up gave 0 while none
    // was set.
    window.initialFocusId = QStringLiteral("01ab");
    EXPECT_EQ(window.GetHashIdIndex(2, QString()), 4);

    // Direction 1 is the previous id, 2 the next and 0 the id itself. FF20 and FF21 are not in the
    // map: each answers in one direction only, and FF20 is found even inside a longer id.
    const struct {
        int direction;
        const char *id;
        int ordinal;
    } neighbours[] = {{1, "03ab", 2}, {2, "01ab", 2},  {1, "01ab", 0}, {2, "03ab", 0},
                      {0, "02ab", 2}, {1, "FF21", 2},  {2, "FF20", 3}, {2, "FF21", 0},
                      {1, "FF20", 0}, {2, "xFF20y", 3}};
    for (const auto &c : neighbours)
        EXPECT_EQ(window.GetIdIndex(c.direction, QString::fromLatin1(c.id)), c.ordinal)
            << c.direction << c.id;
    window.focusIds.clear();
    EXPECT_EQ(window.GetIdIndex(1, QStringLiteral("FF21")), -1);

    window.imageBoxes[0].x = 100;
    window.imageBoxes[0].y = 200;
    window.imageBoxes[0].width = 50;
    window.imageBoxes[0].height = 60;
    int x = 0, y = 0, w = 0, h = 0;
    window.focusRect(&x, &y, &w, &h);
    EXPECT_EQ(QRect(x, y, w, h), QRect(96, 196, 58, 68));
    // Box 100 is one past the last record; the four values stay as the call before left them.
    window.focusedBox = 100;
    window.focusRect(&x, &y, &w, &h);
    EXPECT_EQ(QRect(x, y, w, h), QRect(96, 196, 58, 68));

    // The number after the last dash is stored as a character with that code, not as a digit: 2
    // becomes "\x02". A link that names both pay and peisong counts as pay, and one that names
    // neither sets nothing.
    const struct {
        const char *link;
        const char *pay;
        const char *peisong;
    } radios[] = {{"order-pay-2", "\x02", ""},
                  {"Peisong-1", "", "\x01"},
                  {"pay-peisong-3", "\x03", ""},
                  {"plain-4", "", ""}};
    for (const auto &c : radios) {
        FormPayValue.clear();
        FormPeisongValue.clear();
        JButton option(&window);
        option.link = QString::fromLatin1(c.link);
        // RadioSelect has no parameter, so the signal's sender is what tells it whose link to
        // read; a plain call would have none.
        QObject::connect(&option, &JButton::release_signal, &window, &Template::RadioSelect);
        emit option.release_signal();
        EXPECT_EQ(FormPayValue, QString::fromLatin1(c.pay)) << c.link;
        EXPECT_EQ(FormPeisongValue, QString::fromLatin1(c.peisong)) << c.link;
    }
    FormPayValue.clear();
    JButton payX(&window);
    payX.link = QStringLiteral("pay-x");
    QObject::connect(&payX, &JButton::release_signal, &window, &Template::RadioSelect);
    emit payX.release_signal();
    // Text that is no number counts as 0, stored as one null character. A C string cannot carry
    // that, so this case stands outside the table.
    EXPECT_EQ(FormPayValue, QString(QChar(0)));
    FormPayValue.clear();
}

// A QPointer turns null when its object is deleted, so it can be asked after the inner block has
// destroyed the window.
TEST_F(TemplateTest, TeardownDeletesItemWidgetsAndTheWaitingNotice) {
    QPointer<JButton> first;
    QPointer<JButton> beyond;
    QPointer<MessageDialog> notice;
    {
        Template window;
        first = new JButton(&window);
        // It has no parent, so nothing but the item table could lead the window to delete it.
        beyond = new JButton(nullptr);
        window.itemWidgets[0] = first;
        // An empty slot inside the count, which teardown has to pass over.
        window.itemWidgets[1] = nullptr;
        window.itemWidgets[2] = beyond;
        window.widgetCount = 2;
        StoreMessageWidget = new MessageDialog(nullptr, 46);
        notice = StoreMessageWidget;
    }
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(notice.isNull());
    EXPECT_EQ(StoreMessageWidget, nullptr);
    // Entries past the widget count are not the window's.
    ASSERT_FALSE(beyond.isNull());
    delete beyond.data();
}

TEST_F(TemplateTest, ShownPageIsAFullUpdateAfterAMessage) {
    // A message on the bottom bar leaves a partial update of its own area;
    // the page window opened after it covers the whole screen.
    writePage("{'001typelist':'text','001#w#':'100','001#h#':'20','001content':'x'}");
    Template window;
    window.setGeometry(0, 0, 600, 800);
    UiFreshMode = 1;
    // The area reaches the bottom edge of the screen: 734 + 66 = 800.
    UiFreshRect = {2, 734, 596, 66};
    window.show();
    // The mode is reset within show() itself, as no event loop runs between the two lines.
    EXPECT_EQ(int(UiFreshMode), 0);
    window.hide();
}
