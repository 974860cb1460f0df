/*
 * Puts package pages into store windows and checks their pictures, links, text layout, limits and
 * closing. Unpacking fills global buffers with the page text and member list; a window built
 * afterwards reads them, and a key on a linked item loads the next page's text and signals its
 * path. The opener tests go through the hooks of ReadVQKInfoHandle, which supply the unpacker,
 * loading dialog and page window. Hooks, delays and the global page window outlast a test, so the
 * tests that change them put them back themselves.
 */
#include "DialogSettings.h"
#include "JButton.h"
#include "MessageDialog.h"
#include "ReadVQKInfoHandle.h"
#include "ScreenStatus.h"
#include "StorePackageGlobals.h"
#include "StorePackageLoadingDialog.h"
#include "StorePackageTestData.h"
#include "StorePackageUnpacker.h"
#include "StorePageGlobals.h"
#include "StorePageJson.h"
#include "Template.h"
#include "TemplatePageWindow.h"
#include "TemplateTestFixture.h"

#include <gtest/gtest.h>

#include <ctime>

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

namespace {

// Returns paths relative to root with their leading slash, such as /page.actual, so lists taken at
// different times compare directly. Hidden and system entries are included so that no stray file
// escapes the check, and sorting removes the directory's arbitrary order.
QStringList templatePackageTestFiles(const QString &root) {
    QStringList out;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next().mid(root.size());
    out.sort();
    return out;
}

// Gives a test empty package buffers and a page folder inside the temporary directory, so nothing
// is extracted into the device's real folder.
class TemplatePackageTest : public TemplateTestFixture {
protected:
    void SetUp() override {
        TemplateTestFixture::SetUp();
        // Done before as well as after a test, because a window would otherwise read a page left
        // in the buffers by someone else.
        freeStorePackageBuffers();
        savedFolder = StorePageFolder;
        StorePageFolder = dir.path() + QStringLiteral("/flash/vq_book/");
        QDir().mkpath(StorePageFolder);
        // The state a successfully opened package leaves behind. Together with the offline flag it
        // makes a new window take its page from the package buffers.
        SystemCurStatusFlag = 6;
        StoreOnlineFlag = 0;
    }
    void TearDown() override {
        freeStorePackageBuffers();
        CurrentPackagePath.clear();
        StorePageFolder = savedFolder;
        TemplateTestFixture::TearDown();
    }

    QString savedFolder;
};

} // namespace

// pages.vqk is made by tests/data/store/generate.sh with Debian's lzop.
TEST_F(TemplatePackageTest, AnLzopPackageShowsItsPicturesAndOpensItsSecondPageOnce) {
    const QString package = QStringLiteral(QUILLO_TEST_DATA "/store/pages.vqk");
    CurrentPackagePath = package;
    // The second argument names the member wanted as first page, by its full path in the page
    // folder. The window below can be built once this has filled the buffers.
    ASSERT_EQ(StorePackageTestData::unpack(package, StorePageFolder + QStringLiteral("home.json")),
              1);
    EXPECT_EQ(g_packageMemberCount, 5);
    Template window;
    ASSERT_EQ(window.widgetCount, 3);
    const QImage first =
        qobject_cast<JButton *>(window.itemWidgets[0])->pixmap(Qt::ReturnByValue).toImage();
    const QImage second =
        qobject_cast<JButton *>(window.itemWidgets[1])->pixmap(Qt::ReturnByValue).toImage();
    ASSERT_EQ(first.size(), QSize(40, 30));
    ASSERT_EQ(second.size(), QSize(40, 30));
    // White left half, black right half; white with a black top row.
    EXPECT_EQ(qGray(first.pixel(5, 15)), 255);
    // The samples at x 5 and 35 lie well away from the middle of the 40 pixel picture, so the
    // exact border column does not matter.
    EXPECT_EQ(qGray(first.pixel(35, 15)), 0);
    EXPECT_EQ(qGray(second.pixel(20, 0)), 0);
    EXPECT_EQ(qGray(second.pixel(20, 20)), 255);

    QStringList opened;
    QObject::connect(&window, &Template::destory_signal,
                     [&opened](const QString &page) { opened << page; });
    // The link sits on the first position key.
    QKeyEvent press(QEvent::KeyPress, storeKeyCode(1), Qt::NoModifier);
    // storeKeyCode turns the position number 1 into the key code the window compares with its
    // items.
    QCoreApplication::sendEvent(&window, &press);
    EXPECT_EQ(opened, QStringList{StorePageFolder + QStringLiteral("page2.json")});
    // The second page alone, not the member whose name begins like it.
    EXPECT_EQ(g_packageJsonText.toLatin1(),
              QByteArray("{\"001typelist\":\"text\",\"001#x#\":\"10\",\"001#y#\":\"10\","
                         "\"001#w#\":\"200\",\"001#h#\":\"30\",\"001content\":\"Second page\"}\n"));
    // Nothing is unpacked again: the key press has already replaced the global page text, and this
    // window reads it.
    Template next;
    ASSERT_EQ(next.widgetCount, 1);
    EXPECT_EQ(qobject_cast<JButton *>(next.itemWidgets[0])->text(), QStringLiteral("Second page"));
}

TEST_F(TemplatePackageTest, ThePackageOpenerShowsItsPagesInStoreWindows) {
    // The hooks are static and shared by the whole test program, so a copy is kept and put back at
    // the end.
    const StorePackageHooks saved = ReadVQKInfoHandle::hooks;
    installStorePageWindow();
    const QString package = QStringLiteral(QUILLO_TEST_DATA "/store/pages.vqk");
    CurrentPackagePath = package;
    ASSERT_EQ(StorePackageTestData::unpack(package, StorePageFolder + QStringLiteral("home.json")),
              1);
    ASSERT_TRUE(ReadVQKInfoHandle::hooks.makePageWindow);
    // The hook hands over a plain pointer that the caller owns, hence the unique_ptr.
    std::unique_ptr<StorePageWindow> opened(ReadVQKInfoHandle::hooks.makePageWindow());
    // The hook's return type hides the store window; the cast reaches the adapter, whose window()
    // can be given keys and inspected.
    auto *adapter = dynamic_cast<TemplatePageWindow *>(opened.get());
    ASSERT_NE(adapter, nullptr);
    QStringList replaced;
    // The adapter passes on the path the store window signals, so the listener sees the page that
    // should come next.
    opened->onReplace([&replaced](const QString &page) { replaced << page; });
    opened->setGeometry(0, 0, 600, 800);
    opened->show();
    EXPECT_TRUE(adapter->window()->isVisible());
    EXPECT_EQ(adapter->window()->widgetCount, 3);
    QKeyEvent press(QEvent::KeyPress, storeKeyCode(1), Qt::NoModifier);
    QCoreApplication::sendEvent(adapter->window(), &press);
    EXPECT_EQ(replaced, QStringList{StorePageFolder + QStringLiteral("page2.json")});
    opened->hide();
    EXPECT_FALSE(adapter->window()->isVisible());
    ReadVQKInfoHandle::hooks = saved;
}

TEST_F(TemplatePackageTest, APackageOpensFromItsFileUnderTheLoadingMessage) {
    const StorePackageHooks saved = ReadVQKInfoHandle::hooks;
    installStorePackageUnpacker();
    installStorePageWindow();
    ASSERT_TRUE(ReadVQKInfoHandle::hooks.makeLoadingDialog);
    // Without these zeros the opener would wait at its usual delays. They are static, so the end
    // of the test sets 1000 and 2000 again.
    ReadVQKInfoHandle::unpackDelayMs = 0;
    ReadVQKInfoHandle::failureDelayMs = 0;
    const QString folder = dir.path() + QStringLiteral("/card/News/");
    QDir().mkpath(folder);
    ASSERT_TRUE(QFile::copy(StorePackageTestData::path("pages.vqk"), folder + "pages.vqk"));
    QFile cut(folder + QStringLiteral("cut.vqk"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    // The first 40 bytes alone make a package that breaks off early, so unpacking has to fail.
    cut.write(StorePackageTestData::read("pages.vqk").left(40));
    cut.close();
    // A value other than 6 makes the change visible: a failed opening must leave 3, a successful
    // one must end at 6.
    SystemCurStatusFlag = 3;
    StoreTemplateWidget = nullptr;

    // A damaged package ends under the failure picture, with no page.
    {
        // The inner scope destroys the handle before the checks, so the dialog count also shows
        // that no message outlives it.
        ReadVQKInfoHandle handle;
        handle.openPackage(QStringLiteral("cut.vqk"), folder);
    }
    EXPECT_EQ(StoreTemplateWidget, nullptr);
    EXPECT_EQ(SystemCurStatusFlag, 3);
    EXPECT_EQ(MessageDialog::instanceCount(), 0);

    // The package's first page shows in a store window once the loading
    // message (the device's kind 6) is accepted.
    {
        ReadVQKInfoHandle handle;
        handle.openPackage(QStringLiteral("pages.vqk"), folder);
    }
    EXPECT_EQ(MessageDialog::instanceCount(), 0);
    EXPECT_EQ(SystemCurStatusFlag, 6);
    // The page window outlives the handle that opened it and is reached through this global
    // pointer.
    auto *adapter = dynamic_cast<TemplatePageWindow *>(StoreTemplateWidget);
    ASSERT_NE(adapter, nullptr);
    EXPECT_TRUE(adapter->window()->isVisible());
    EXPECT_EQ(adapter->window()->widgetCount, 3);
    EXPECT_EQ(adapter->window()->geometry(), QRect(0, 0, 600, 800));
    // The test owns the page now. Deleting it does not clear the pointer, and the state set by the
    // opening has to be popped separately.
    delete StoreTemplateWidget;
    StoreTemplateWidget = nullptr;
    popScreenStatus();

    StorePackageLoadingDialog loading;
    ASSERT_NE(loading.dialog(), nullptr);
    EXPECT_EQ(loading.dialog()->kind(), 6);
    ReadVQKInfoHandle::unpackDelayMs = 1000;
    ReadVQKInfoHandle::failureDelayMs = 2000;
    ReadVQKInfoHandle::hooks = saved;
}

// The long text is laid out in whole lines from its first showing on, as
// after a zoom step: no line is cut at the foot of the text box.
TEST_F(TemplatePackageTest, AMagnifiedTextShowsWholeLinesFromItsFirstShowing) {
    // Words from word0 to word16 differ in length, so lines break at varying places.
    QString words;
    for (int i = 0; i < 1500; ++i)
        words += QStringLiteral("word%1 ").arg(i % 17);
    // The page text is put straight into the global buffer, which is what a window reads, so no
    // package is needed.
    g_packageJsonText = QStringLiteral("{\"001typelist\":\"text\",\"001#x#\":\"20\",\"001#y#\":"
                                       "\"80\",\"001#w#\":\"500\",\"001#h#\":\"640\",\"001font-"
                                       "size\":\"16\",\"001magnity\":\"true\",\"001content\":\"") +
                        words + QStringLiteral("\"}");
    Template window;
    ASSERT_EQ(window.magnityMode, 1);
    // The box is checked for visibility and measured through its viewport, so the window needs its
    // real size and must be shown first.
    window.setGeometry(0, 0, 600, 800);
    window.show();
    QTextEdit *box = window.textBox;
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isVisible());
    // Counts lines that begin above the foot of the visible area and end below it. With a viewport
    // of 640 scrolled by 640 the foot is 1280: a line from 1270 to 1290 is cut, one ending at 1280
    // is not.
    const auto cutLines = [box]() {
        const int foot = box->viewport()->height() + box->verticalScrollBar()->value();
        int cut = 0;
        QTextDocument *document = box->document();
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            const QRectF area = document->documentLayout()->blockBoundingRect(block);
            const QTextLayout *layout = block.layout();
            for (int i = 0; i < layout->lineCount(); ++i) {
                const QTextLine line = layout->lineAt(i);
                // A line's position is relative to its paragraph, so the paragraph's top is added
                // to get document coordinates like those of the foot.
                const qreal top = area.top() + line.y();
                if (top < foot && top + line.height() > foot)
                    ++cut;
            }
        }
        return cut;
    };
    // The document breaks into pages of the height the window scrolls by; if the two differed,
    // lines could straddle the foot on later pages.
    EXPECT_EQ(box->document()->pageSize().height(), qreal(window.pageHeight));
    EXPECT_EQ(cutLines(), 0);
    const int pages = window.pageCount;
    EXPECT_GT(pages, 2);
    // Zooming in and out again gives the first showing back.
    for (int key : {8, 7}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &press);
    }
    // The page count depends on the font size, so an equal count shows that zooming returned to
    // the same layout.
    EXPECT_EQ(window.pageCount, pages);
    EXPECT_EQ(window.currentPage, 1);
    // A page down shows the next page in whole lines too.
    QKeyEvent next(QEvent::KeyPress, 14, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &next);
    EXPECT_EQ(window.currentPage, 2);
    EXPECT_EQ(cutLines(), 0);
    g_packageJsonText.clear();
}

// A long text of 3.9 MB took the box 204 MB and seconds at each showing
// and zoom step: it is shown up to a book's length, and its last page says
// the rest is left out.
TEST_F(TemplatePackageTest, ALongTextPastABooksLengthEndsWithANotice) {
    QString words;
    // Runs until the text has at least 3,993,600 characters, far more than the box may show.
    for (int i = 0; words.size() < 3900 * 1024; ++i)
        words += QStringLiteral("word%1 ").arg(i % 17);
    g_packageJsonText = QStringLiteral("{\"001typelist\":\"text\",\"001#x#\":\"20\",\"001#y#\":"
                                       "\"80\",\"001#w#\":\"500\",\"001#h#\":\"640\",\"001font-"
                                       "size\":\"16\",\"001magnity\":\"true\",\"001content\":\"") +
                        words + QStringLiteral("\"}");
    // std::clock counts processor time, so a wait for other programs on a busy machine adds little
    // to the figure checked below.
    const std::clock_t start = std::clock();
    Template window;
    ASSERT_EQ(window.magnityMode, 1);
    ASSERT_NE(window.textBox, nullptr);
    const QString shown = window.textBox->toPlainText();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("[The rest of this text is too long to show.]")));
    // The start is compared as well, so the text must be cut at its end and not replaced by the
    // notice.
    EXPECT_TRUE(shown.startsWith(words.left(1000)));
    // The bound is 614,400 characters, less than a sixth of the text supplied.
    EXPECT_LT(shown.size(), 600 * 1024);
    EXPECT_LT(double(std::clock() - start) / CLOCKS_PER_SEC, 20.0);
    g_packageJsonText.clear();
}

TEST_F(TemplatePackageTest, HostilePagesStayInsideTheirTablesAndTheCache) {
    SystemCurStatusFlag = 0;
    // The menu claims 40 entries but lists 30, with values running from -50 to 153, besides a
    // negative id and a very large key.
    QByteArray page = "{'001typelist':'menu','001count':'40','001#w#':'100','001#h#':'20',"
                      "'001menu-id':'-5','001menu-key':'9999'";
    for (int i = 0; i < 30; ++i)
        page += QStringLiteral(",'001#list#%1-M':'%2'")
                    .arg(i, 2, 10, QLatin1Char('0'))
                    .arg(i * 7 - 50)
                    .toLatin1();
    // The id and neighbours lie outside the box table or below zero, and 99999999999 does not even
    // fit a 32-bit int. The link tries to climb out of the page folder.
    page += ",'002typelist':'imagebox','002boxid':'4000','002right-id':'-3','002down-id':'101',"
            "'002up-id':'99999999999','002#w#':'10','002#h#':'10','002link':'../../../etc/x'";
    page += ",'003typelist':'radio-group','003count':'50','003value':'pay'";
    for (int i = 0; i < 15; ++i)
        page += QStringLiteral(",'003#list#%1-1':'%1'").arg(i, 2, 10, QLatin1Char('0')).toLatin1();
    page += ",'004typelist':'text-list-left-right','004count':'60','004#w#':'600','004#h#':'20'";
    for (int i = 0; i < 40; ++i)
        page += QStringLiteral(",'004#list#%1-L':'%1','004#ls#%1':'-4'")
                    .arg(i, 2, 10, QLatin1Char('0'))
                    .toLatin1();
    // A negative count comes with 120 rows, so neither the count nor the number of rows can be
    // relied on as a size.
    page += ",'005typelist':'text-down','005count':'-7','005value':'v'";
    for (int i = 0; i < 120; ++i)
        page +=
            QStringLiteral(",'005#downlist#%1-D':'%1'").arg(i, 3, 10, QLatin1Char('0')).toLatin1();
    // The picture id has the form of a path leading upwards, and the content has characters
    // outside the Base64 alphabet.
    page += ",'006typelist':'image','006#w#':'20','006#h#':'10','006image-id':'../../x',"
            "'006imagecontent':'@@@==!!broken'";
    page += ",'007typelist':'curve-list','007#T#':'1,2,3,x,,,9','007#P#':'-1','007#M#':''";
    // The position lies far off the screen, the width is huge, and the height and one radius are
    // negative, which tests the size arithmetic and the painting.
    page += ",'008typelist':'rect','008#x#':'-99999','008#w#':'99999999','008#h#':'-5',"
            "'008x-radius':'500','008y-radius':'-1'";
    page += ",'009typelist':'download','009filename':'../../../x.pdf','009file-size':'-1',"
            "'009#url#':'http://127.0.0.1:1/x'";
    page += ",'010typelist':'text'}";
    writePage(page);
    // Taken after the page file is written and before a window exists, so whatever is new later
    // was written by the window.
    const QStringList before = templatePackageTestFiles(dir.path());
    // The refused download name says so briefly.
    Template::noticeMs = 10;
    {
        Template window;
        // grab() renders the window into a picture without showing it, so the odd sizes also pass
        // through the paint code.
        window.grab();
        EXPECT_LE(window.widgetCount, StorePageModel::WidgetLimit);
        EXPECT_LE(window.downRowCount, StorePageModel::RowLimit);
        EXPECT_LE(window.imageBoxCount, StorePageModel::BoxLimit);
        EXPECT_EQ(window.downloadStarts, 0);
        // Keys on a hostile page move nothing out of the tables.
        for (int key : {2, 6, 9, 5, 11}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QCoreApplication::sendEvent(&window, &press);
        }
    }
    Template::noticeMs = -1;
    QStringList written = templatePackageTestFiles(dir.path());
    // Removing the earlier names leaves the files that appeared while the window lived.
    for (const QString &file : before)
        written.removeOne(file);
    // Only the page's ".actual" and the picture cache.
    for (const QString &file : written) {
        EXPECT_TRUE(file.startsWith(QLatin1String("/flash/vq_book/cache/")) ||
                    file == QLatin1String("/page.actual"))
            << file.toStdString();
    }
    // The picture id ../../x taken from the page folder would end exactly here, two levels above
    // vq_book.
    EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/x")));
}

// A package that fails shows the failure's picture in the interface
// language, the English one where a language has none of its own: pixel
// for pixel the picture data/images drew, never an empty bar.
TEST_F(TemplatePackageTest, TheFailurePictureIsTheInterfaceLanguages) {
    const uint8_t savedLanguage = flag_lang;
    struct Case {
        uint8_t language;
        const char *picture;
    };
    // Language 6 has no picture of its own and must fall back to the English one; 3 and 10 have
    // theirs.
    const Case cases[] = {{3, "English_Uk"}, {10, "Russian"}, {6, "English_Uk"}};
    for (const Case &c : cases) {
        flag_lang = c.language;
        StorePackageLoadingDialog loading;
        ASSERT_NE(loading.dialog(), nullptr);
        // The path names no language, so choosing the right picture is left to the dialog.
        loading.setMessageImage(QStringLiteral(":/image/mmfail.bmp"));
        // The expected picture comes from the source tree, not from the built-in resources. Both
        // sides are turned into 8-bit grey so that a different pixel format does not count as a
        // difference.
        const QImage expected = QImage(QStringLiteral(QUILLO_SOURCE_DIR) + "/data" + "/images/" +
                                       c.picture + "/mmfail.bmp")
                                    .convertToFormat(QImage::Format_Grayscale8);
        // An unreadable file gives a null image, which no label could match; stopping here names
        // the missing picture instead.
        ASSERT_FALSE(expected.isNull()) << c.picture;
        bool shown = false;
        // The search covers nested labels too, and one match is enough, so the dialog's layout may
        // change without breaking the test.
        for (const QLabel *label : loading.dialog()->findChildren<QLabel *>()) {
            const QPixmap pixmap = label->pixmap(Qt::ReturnByValue);
            if (!pixmap.isNull() &&
                pixmap.toImage().convertToFormat(QImage::Format_Grayscale8) == expected) {
                shown = true;
            }
        }
        EXPECT_TRUE(shown) << int(c.language) << " " << c.picture;
    }
    flag_lang = savedLanguage;
}

// A top-level "result" of "error" is read wherever the page puts it. The
// entries of a page stand in key order, so a top-level "result" follows
// every numbered item and is the table's last, single entry: read, the
// package page is the store's answer that something failed, and every key
// bound to one of its items closes it (back to the screen it was opened
// from) instead of following the item's link. "ok" changes nothing.
TEST_F(TemplatePackageTest, AnErrorResultClosesThePackagePageOnItsBoundKeys) {
    const StorePackageHooks saved = ReadVQKInfoHandle::hooks;
    installStorePackageUnpacker();
    installStorePageWindow();
    ReadVQKInfoHandle::unpackDelayMs = 0;
    ReadVQKInfoHandle::failureDelayMs = 0;
    const QString folder = dir.path() + QStringLiteral("/card/News/");
    QDir().mkpath(folder);
    // One text item with a link, bound to position key 1, is shared by the cases, so the result
    // entry alone decides what that key does.
    const QByteArray items =
        "\"001typelist\":\"text\",\"001#x#\":\"10\",\"001#y#\":\"100\",\"001#w#\":\"200\","
        "\"001#h#\":\"30\",\"001content\":\"Next\",\"001link\":\"page2.json\",\"001keybroad\":"
        "\"1\"";
    struct Case {
        const char *what;
        QByteArray page;
        // True when the key should open page2.json, false when it should close the page.
        bool followed;
    } cases[] = {
        {"no result", "{" + items + "}", true},
        {"result ok", "{" + items + ",\"result\":\"ok\"}", true},
        {"result error", "{" + items + ",\"result\":\"error\"}", false},
        {"result error, keys in another order", "{\"result\":\"error\"," + items + "}", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QFile package(folder + QStringLiteral("answer.vqk"));
        // WriteOnly empties the file, so the answer of one case does not linger in the next. The
        // package gets the case's page as home.json and a page2.json that the link can find.
        ASSERT_TRUE(package.open(QIODevice::WriteOnly));
        package.write(StorePackageTestData::written("vq_book/home.json", c.page + "\n", {}) +
                      StorePackageTestData::written(
                          "vq_book/page2.json",
                          "{\"001typelist\":\"text\",\"001content\":\"Second page\"}\n", {}));
        package.close();
        // Stands for the screen the package is opened from; closing the page must come back to it.
        SystemCurStatusFlag = 3;
        StoreTemplateWidget = nullptr;
        {
            ReadVQKInfoHandle handle;
            handle.openPackage(QStringLiteral("answer.vqk"), folder);
        }
        auto *adapter = dynamic_cast<TemplatePageWindow *>(StoreTemplateWidget);
        ASSERT_NE(adapter, nullptr);
        ASSERT_TRUE(adapter->window()->isVisible());
        EXPECT_EQ(SystemCurStatusFlag, 6);
        QStringList replaced;
        // Registered after the opening, so the list holds what the key press causes and nothing
        // from the first page.
        StoreTemplateWidget->onReplace([&replaced](const QString &page) { replaced << page; });
        QKeyEvent press(QEvent::KeyPress, storeKeyCode(1), Qt::NoModifier);
        QCoreApplication::sendEvent(adapter->window(), &press);
        if (c.followed) {
            EXPECT_EQ(replaced, QStringList{StorePageFolder + QStringLiteral("page2.json")});
            // Following a link just reports the next page; the window stays until its listener
            // replaces it.
            EXPECT_TRUE(adapter->window()->isVisible());
            EXPECT_EQ(SystemCurStatusFlag, 6);
            // The page is still open in this branch, so its state is popped here. In the other
            // branch the key press has already done that, and a second pop would take away too
            // much.
            popScreenStatus();
        } else {
            EXPECT_TRUE(replaced.isEmpty());
            EXPECT_FALSE(adapter->window()->isVisible());
            EXPECT_EQ(SystemCurStatusFlag, 3);
        }
        // Closing only hides the window, so it still has to be deleted in both branches before the
        // next case opens its own.
        delete StoreTemplateWidget;
        StoreTemplateWidget = nullptr;
    }
    ReadVQKInfoHandle::unpackDelayMs = 1000;
    ReadVQKInfoHandle::failureDelayMs = 2000;
    ReadVQKInfoHandle::hooks = saved;
}
