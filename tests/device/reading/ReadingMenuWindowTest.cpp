#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>

#include <string>

#include "BookMarkInfoHandle.h"
#include "BookTextView.h"
#include "DeviceRoot.h"
#include "EngineStartup.h"
#include "FileOpenInfoCategory.h"
#include "FileOpenInfoHandle.h"
#include "Folivant.h"
#include "KXEncodingCollection.h"
#include "KXQtApplicationWindow.h"
#include "KXTextEntry.h"
#include "KXTextModel.h"
#include "KXTextParagraph.h"
#include "KXTextParagraphIterator.h"
#include "PageStartTable.h"
#include "PageViewState.h"
#include "Pdf_Djvu_View.h"
#include "ReadingBookmarks.h"
#include "ReadingMenuHooks.h"
#include "ReadingMenuPictures.h"
#include "ReadingMenuTable.h"
#include "ReadingWindowTestSupport.h"
#include "SystemStatusInfo.h"

namespace {

class ReadingMenuWindowTest : public testing::Test {
protected:
    // The encodings are read from the staged device root, before the
    // scope moves the root to a folder of its own.
    static void SetUpTestSuite() {
        initEngineServices();
        KXEncodingCollection::Instance().sets();
        stagedEncodings() = DeviceRoot::qteShare() + "/kestrix/encodings";
    }

    static std::string &stagedEncodings() {
        static std::string path;
        return path;
    }

    // The one-byte tables are read when a book needs one: the scope's root
    // gets the staged folder.
    static void linkEncodings() {
        const std::string folder = DeviceRoot::qteShare() + "/kestrix";
        std::filesystem::create_directories(folder);
        std::filesystem::create_directory_symlink(stagedEncodings(), folder + "/encodings");
    }

    ReadingWindowTestScope scope;

    static QImage menuGrab() {
        return ReadingWindowPtr->menuLabel->grab().toImage().convertToFormat(
            QImage::Format_Grayscale8);
    }

    static QImage drawn(const QString &name) {
        return renderReadingMenuPicture(name).convertToFormat(QImage::Format_Grayscale8);
    }

    QStringList bookmarkFiles() const {
        return QDir(scope.folder())
            .entryList(QStringList() << QStringLiteral("*.bmk"), QDir::Files);
    }
};

// The keys walk the menus; each side level shows the picture drawn from
// the table, at the side panel's place.
TEST_F(ReadingMenuWindowTest, MenuLevelsShowTheirDrawnPictures) {
    scope.write("a.txt", readingWindowTestText(60));
    systemStatusInfo.flag_lang = 3;
    ReadingWindowTestScope::read(scope.folder(), QStringLiteral("a.txt"), [] {
        ASSERT_NE(ReadingWindowPtr, nullptr);
        ASSERT_EQ(PageCountState, 2);
        ReadingWindowTestScope::key(10);
        ASSERT_EQ(DecodeMenuLevel, 1);
        EXPECT_EQ(ReadingWindowPtr->menuLabel->geometry(), QRect(450, 0, 150, 800));
        EXPECT_EQ(UiFreshRect.x, 450);
        EXPECT_EQ(menuGrab(), drawn(QStringLiteral("English_Uk/book_mainmenu2.png")));

        ReadingWindowTestScope::key(3);
        ASSERT_EQ(DecodeMenuLevel, 22);
        EXPECT_EQ(menuGrab(),
                  drawn(zoomImageTable[readingMenuZoomEntryOfFontSize(DevFontSize)].mid(8)));
        ReadingWindowTestScope::key(2); // font size 20
        EXPECT_EQ(DevFontSize, 20);
        EXPECT_EQ(menuGrab(), drawn(QStringLiteral("book_zoom5.png")));

        ReadingWindowTestScope::key(11);
        ASSERT_EQ(DecodeMenuLevel, 1);
        ReadingWindowTestScope::key(2);
        ASSERT_EQ(DecodeMenuLevel, 4);
        ReadingWindowTestScope::key(6);
        ASSERT_EQ(DecodeMenuLevel, 23);
        ReadingWindowTestScope::key(10); // margins 62/24
        EXPECT_EQ(menuGrab(), drawn(QStringLiteral("lrmaring.png")));
        ReadingWindowTestScope::key(11);
        ReadingWindowTestScope::key(2);
        ASSERT_EQ(DecodeMenuLevel, 24);
        ReadingWindowTestScope::key(4); // line spacing 100
        EXPECT_EQ(menuGrab(), drawn(QStringLiteral("linepercent2.png")));

        // Russian (the language byte 10 reads the folder of 9), and a
        // language without pictures of its own reads the English ones.
        systemStatusInfo.flag_lang = 10;
        ReadingWindowTestScope::key(11);
        ReadingWindowTestScope::key(11);
        ASSERT_EQ(DecodeMenuLevel, 1);
        EXPECT_EQ(menuGrab(), drawn(QStringLiteral("Russian/book_mainmenu2.png")));
        systemStatusInfo.flag_lang = 45;
        ReadingWindowTestScope::key(2);
        ASSERT_EQ(DecodeMenuLevel, 4);
        EXPECT_EQ(systemStatusInfo.flag_lang, 3);
        EXPECT_EQ(menuGrab(), drawn(QStringLiteral("English_Uk/book_mainmenu5.png")));
        ReadingWindowTestScope::key(11);
        ReadingWindowTestScope::key(11);
        EXPECT_EQ(DecodeMenuLevel, 0);
        EXPECT_EQ(ReadingWindowPtr->menuLabel->geometry(), QRect(580, 0, 20, 800));
    });
}

// A Cyrillic book in windows-1251 read as windows-1252 and switched back
// from the encoding menus shows what iconv reads in it.
TEST_F(ReadingMenuWindowTest, EncodingMenusSwitchTheBook) {
    // "Привет, это книга" in windows-1251, line after line.
    std::string book;
    for (int i = 0; i < 40; ++i) {
        book += "\xCF\xF0\xE8\xE2\xE5\xF2, \xFD\xF2\xEE \xEA\xED\xE8\xE3\xE0 " + std::to_string(i) +
                ".\n";
    }
    scope.write("cyr.txt", book);
    linkEncodings();
    ReadingWindowTestScope::read(scope.folder(), QStringLiteral("cyr.txt"), [] {
        ASSERT_NE(ReadingWindowPtr, nullptr);
        ASSERT_EQ(PageCountState, 2);
        Folivant *application = Folivant::instance();
        ASSERT_NE(application, nullptr);
        // Engine menu, settings, encodings, the Western group, windows-1252.
        for (int key : {10, 2, 12, 4}) {
            ReadingWindowTestScope::key(key);
        }
        ASSERT_EQ(DecodeMenuLevel, 13);
        ReadingWindowTestScope::key(7);
        EXPECT_EQ(application->currentBook()->encoding(), "windows-1252");
        // The text of the book's first paragraph as the model holds it.
        const auto startText = [application] {
            std::string text;
            const KXTextModel &model = *application->bookTextView().model();
            if (model.paragraphCount() == 0) {
                return text;
            }
            KXTextParagraphIterator it(*model.paragraph(0));
            for (; !it.atEnd(); it.next()) {
                if (it.code() == KXTextParagraphEntry::TEXT_ENTRY) {
                    KXTextEntry entry(it.current() + 1);
                    text.append(entry.data(), entry.byteLength());
                }
            }
            return text.substr(0, text.find(' '));
        };
        EXPECT_EQ(startText(), "\xC3\x8F\xC3\xB0\xC3\xA8\xC3\xA2\xC3\xA5\xC3\xB2,");
        // Back to the groups, the European pages, page 2, windows-1251.
        for (int key : {11, 12, 3}) {
            ReadingWindowTestScope::key(key);
        }
        ASSERT_EQ(DecodeMenuLevel, 11);
        ReadingWindowTestScope::key(13);
        EXPECT_EQ(application->currentBook()->encoding(), "windows-1251");
        EXPECT_EQ(DecodeMenuLevel, 11);
        EXPECT_EQ(UiFreshMode, 1);
        EXPECT_EQ(UiFreshRect.w, 450);
        // iconv -f windows-1251 of "\xCF\xF0\xE8\xE2\xE5\xF2,".
        EXPECT_EQ(startText(), "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82,");
        // The same choice again reloads nothing and asks for no refresh.
        UiFreshMode = 0;
        SettingsChangedFlag = 0;
        ReadingWindowTestScope::key(13);
        EXPECT_EQ(UiFreshMode, 0);
        EXPECT_EQ(SettingsChangedFlag, 0);
    });
}

// Key 12 in the engine menu writes a five-line bookmark file and its index
// entry, once a page; a file of page 17 does not keep page 7 from one; a
// jump goes back to the position, clamped to the pages there are.
TEST_F(ReadingMenuWindowTest, BookmarksOncePerPageAndTheJumpBack) {
    scope.write("tale.txt", readingWindowTestText(200));
    // The device's file index, where the bookmarks are listed.
    const FileOpenInfoCategory saved = fileOpenInfoCategories[BookmarksCategoryIndex];
    FileOpenInfoHandle().writeDefaultFileOpenInfo(fileOpenInfoCategories);
    QStringList files;
    ReadingWindowTestScope::read(scope.folder(), QStringLiteral("tale.txt"), [this, &files] {
        ASSERT_NE(ReadingWindowPtr, nullptr);
        ASSERT_EQ(PageCountState, 2);
        ASSERT_GE(pageStartTable().size(), 18);
        // A bookmark file of this book for page 17.
        QFile other(scope.folder() + QStringLiteral("/tale.9.bmk"));
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write(scope.folder().toUtf8() + "\ntale.txt\n90,1,0,17\n20\nlater\n");
        other.close();
        for (int turn = 0; turn < 6; ++turn) {
            ReadingWindowTestScope::key(14);
        }
        ASSERT_EQ(ReadingWindowPtr->m_currentPage, 7);
        const ReadingPosition shown = Folivant::instance()->bookTextView().startPosition();
        ReadingWindowTestScope::key(10);
        ASSERT_EQ(DecodeMenuLevel, 1);
        ReadingWindowTestScope::key(12);
        files = bookmarkFiles();
        ASSERT_EQ(files.size(), 2);
        EXPECT_EQ(UiFreshMode, 1);
        EXPECT_EQ(UiFreshRect.x, 0);
        EXPECT_EQ(UiFreshRect.w, 50);
        EXPECT_EQ(bookmarkCount, 1);
        // The records follow the ribbon's update, in the next pass.
        QCoreApplication::processEvents();
        EXPECT_EQ(bookMarkInfoHandle.countBookmarksOfBook(QStringLiteral("tale")), 1);
        const QString written = files.contains(QStringLiteral("tale.1.bmk"))
                                    ? QStringLiteral("tale.1.bmk")
                                    : files.filter(QStringLiteral("tale.")).first();
        QFile file(scope.folder() + QStringLiteral("/") + written);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        ASSERT_GE(lines.size(), 5);
        // The book's folder as the device names it.
        EXPECT_EQ(lines.at(0),
                  QString::fromStdString(DeviceRoot::unmap(scope.folder().toStdString())));
        EXPECT_EQ(lines.at(1), QStringLiteral("tale.txt"));
        EXPECT_TRUE(lines.at(2).endsWith(QStringLiteral(",7"))) << lines.at(2).toStdString();
        EXPECT_EQ(lines.at(3), QString::number(DevFontSize));
        EXPECT_TRUE(lines.at(4).startsWith(QStringLiteral("Paragraph")));
        // The position stored is that of the page's first word.
        EXPECT_EQ(bookmarkParagraphs[0], lines.at(2).section(QLatin1Char(','), 0, 0).toInt());
        EXPECT_GE(bookmarkParagraphs[0], shown.paragraph);

        // Once a page: by the arrays, and by the files when the arrays
        // do not know it.
        ReadingWindowTestScope::key(12);
        EXPECT_EQ(bookmarkFiles().size(), 2);
        bookmarkCount = 0;
        ReadingWindowTestScope::key(12);
        EXPECT_EQ(bookmarkFiles().size(), 2);
        reloadOpenBookBookmarks();
        EXPECT_EQ(bookmarkCount, 1);

        // Elsewhere, then back to the bookmark.
        ReadingWindowTestScope::key(11);
        for (int turn = 0; turn < 3; ++turn) {
            ReadingWindowTestScope::key(14);
        }
        const QString position = lines.at(2);
        Ebook_Function::hooks.openBookAtBookmark(position, QString::number(DevFontSize));
        EXPECT_EQ(ReadingWindowPtr->m_currentPage, 7);
        const ReadingPosition back = Folivant::instance()->bookTextView().startPosition();
        EXPECT_EQ(back.paragraph, position.section(QLatin1Char(','), 0, 0).toInt());
        EXPECT_EQ(back.word, position.section(QLatin1Char(','), 1, 1).toInt());
        EXPECT_EQ(back.character, position.section(QLatin1Char(','), 2, 2).toInt());
        EXPECT_EQ(ZoomMenuExitFlag, 0);
        // A page past the book's pages is its last page.
        Ebook_Function::hooks.openBookAtBookmark(QStringLiteral("0,0,0,900"),
                                                 QString::number(DevFontSize));
        EXPECT_EQ(ReadingWindowPtr->m_currentPage, pageStartTable().size());
        // The bookmark screen deleted the book's bookmarks: leaving it
        // reloads none.
        bookMarkInfoHandle.removeBookmarkSectionByName(QStringLiteral("tale"));
        Ebook_Function::hooks.refreshBookmarks();
        EXPECT_EQ(bookmarkCount, 0);
        EXPECT_EQ(UiFreshMode, 0);
    });
    fileOpenInfoCategories[BookmarksCategoryIndex] = saved;
}

// The bookmark sign of a text book, as the installed hooks answer it for
// the position strip and the page view: a bookmark counts between the start
// and the end of the page the view shows (here a page that starts in the
// middle of a page of the page-start table), never over the contents.
TEST_F(ReadingMenuWindowTest, TheBookmarkSignFollowsThePageTheViewShows) {
    scope.write("sign.txt", readingWindowTestText(200));
    ReadingWindowTestScope::read(scope.folder(), QStringLiteral("sign.txt"), [] {
        ASSERT_NE(ReadingWindowPtr, nullptr);
        ASSERT_GE(pageStartTable().size(), 6);
        for (int turn = 0; turn < 3; ++turn) {
            ReadingWindowTestScope::key(14);
        }
        const PagePosition tableStart = pageStartTable().at(3);
        const PagePosition tableNext = pageStartTable().at(4);
        const int middle = (tableStart.paragraph + tableNext.paragraph) / 2;
        ASSERT_GT(middle, tableStart.paragraph);
        KXTextView &view = Folivant::instance()->bookTextView();
        view.jumpToPosition(middle, 0, 0);
        // The page is laid out (its end found) when it is painted.
        Folivant::instance()->refreshWindow();
        ReadingWindowPtr->repaint();
        ASSERT_TRUE(ReadingWindowTestScope::waitUntil(
            [&] { return view.endPosition().paragraph > middle; }));
        const ReadingPosition start = view.startPosition();
        const ReadingPosition end = view.endPosition();
        ASSERT_EQ(start.paragraph, middle);
        ASSERT_GT(end.paragraph, tableNext.paragraph);

        bool (*sign)() = KXTextViewHooks::installed().isCurrentPageBookmarked;
        ASSERT_NE(sign, nullptr);
        ASSERT_NE(TextPageBookmarkTest, nullptr) << "the page view's test of a text book";
        const struct {
            const char *what;
            int paragraph;
            int word;
            bool shown;
        } cases[] = {
            {"the view's first word", start.paragraph, start.word, true},
            {"the start of the table's page, before the view's", tableStart.paragraph,
             tableStart.word, false},
            {"the start of the table's next page, on the view's", tableNext.paragraph,
             tableNext.word, true},
            {"the first word past the view's page", end.paragraph, end.word, false},
        };
        for (const auto &c : cases) {
            bookmarkCount = 1;
            bookmarkParagraphs[0] = c.paragraph;
            bookmarkWords[0] = c.word;
            EXPECT_EQ(sign(), c.shown) << c.what;
            EXPECT_EQ(TextPageBookmarkTest(), c.shown) << c.what;
        }
        bookmarkParagraphs[0] = start.paragraph;
        bookmarkWords[0] = start.word;
        Folivant::instance()->setMode(Folivant::ContentsMode);
        EXPECT_FALSE(sign()) << "over the contents";
        Folivant::instance()->setMode(Folivant::BookTextMode);
        EXPECT_TRUE(sign());
        bookmarkCount = 0;
    });
}

// The dictionary look-up: without a replacing look-up the window loads the
// device's dictionaries the first time its panel shows and keeps them for
// the next words; a word none holds shows as it stands; a replacing
// look-up's entry is cut at 127 characters.
TEST_F(ReadingMenuWindowTest, DictionaryPanelShowsTheEntryOrTheWord) {
    const QString folder = QString::fromStdString(DeviceRoot::dataRoot()) + "dict/ec";
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const char *name : {"hand.ifo", "hand.idx", "hand.dict", "hand.syn"}) {
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUILLO_TEST_DATA "/dictionary/ec/") + name,
                                folder + "/" + name));
    }
    scope.write("fruit.txt", "apple\n" + readingWindowTestText(20));
    systemStatusInfo.DictEnable = 1;
    ReadingMenuHooks saved = ReadingMenuHooks::installed();
    ReadingMenuHooks::installed().lookupForReader = nullptr;
    ReadingWindowTestScope::read(scope.folder(), QStringLiteral("fruit.txt"), [] {
        ASSERT_NE(ReadingWindowPtr, nullptr);
        ASSERT_EQ(PageCountState, 2);
        ReadingWindowTestScope::key(10);
        ReadingWindowTestScope::key(5);
        // The panel shows two delayed steps after the key.
        ASSERT_TRUE(ReadingWindowTestScope::waitUntil(
            [] { return ReadingWindowPtr->dictText->isVisibleTo(ReadingWindowPtr); }));
        ASSERT_EQ(DecodeMenuLevel, 18);
        ASSERT_NE(ReadingWindowPtr->dictionary, nullptr);
        EXPECT_TRUE(ReadingWindowPtr->dictText->text().contains(QStringLiteral("a round fruit")))
            << ReadingWindowPtr->dictText->text().toStdString();
        DictLei *loaded = ReadingWindowPtr->dictionary;
        ReadingWindowTestScope::key(2);
        EXPECT_EQ(ReadingWindowPtr->dictionary, loaded);
        EXPECT_EQ(ReadingWindowPtr->dictText->text(), QStringLiteral("Paragraph"));
        ReadingMenuHooks::installed().lookupForReader = [](const QString &) {
            return QString(127, QLatin1Char('e'));
        };
        ReadingWindowTestScope::key(2);
        EXPECT_EQ(ReadingWindowPtr->dictText->text(),
                  QString(120, QLatin1Char('e')) + QStringLiteral("......"));
        ReadingWindowTestScope::key(11);
        EXPECT_EQ(DecodeMenuLevel, 0);
        EXPECT_FALSE(ReadingWindowPtr->dictText->isVisibleTo(ReadingWindowPtr));
    });
    ReadingMenuHooks::installed() = saved;
}

// A line-spacing choice moves the view to the start of the page shown; a
// page number past the page list is its last page, never past it.
TEST_F(ReadingMenuWindowTest, LineSpacingKeepsToThePageList) {
    scope.write("tale.txt", readingWindowTestText(120));
    ReadingWindowTestScope::read(scope.folder(), QStringLiteral("tale.txt"), [] {
        ASSERT_NE(ReadingWindowPtr, nullptr);
        ASSERT_EQ(PageCountState, 2);
        ASSERT_GE(pageStartTable().size(), 2);
        for (int key : {10, 2, 2}) {
            ReadingWindowTestScope::key(key);
        }
        ASSERT_EQ(DecodeMenuLevel, 24);
        ReadingWindowPtr->m_currentPage = 900;
        ReadingWindowTestScope::key(10);
        EXPECT_EQ(DeviceReadingSettings.perPageSize, 180);
        EXPECT_EQ(UiFreshMode, 2);
        const PagePosition last = pageStartTable().last();
        const ReadingPosition shown = Folivant::instance()->bookTextView().startPosition();
        EXPECT_EQ(shown.paragraph, last.paragraph);
        EXPECT_EQ(shown.word, last.word);
        EXPECT_EQ(menuGrab(), drawn(QStringLiteral("linepercent.png")));
        ReadingWindowPtr->m_currentPage = 1;
    });
}

// The page-view bookmarks reload by their forms: a DjVu page, a kit
// location split at its last three "@" (so a location holding "@" keeps
// it) and the page after them.
TEST_F(ReadingMenuWindowTest, PageViewBookmarksReloadByTheirForms) {
    const FileOpenInfoCategory saved = fileOpenInfoCategories[BookmarksCategoryIndex];
    FileOpenInfoHandle().writeDefaultFileOpenInfo(fileOpenInfoCategories);
    scope.write("doc.pdf", "%PDF");
    OpenBookPath = scope.folder() + QStringLiteral("/doc.pdf");
    const auto add = [this](const QString &pages) {
        FileInfoRecord entry;
        bookMarkInfoHandle.writeBookMarkFile(
            entry, BookMarkInfo{scope.folder(), QStringLiteral("doc.pdf"), pages,
                                QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("text")});
    };
    add(QStringLiteral("epubcfi(/6/4@x)@@@12"));
    add(QStringLiteral("plain@@5"));
    OpenEbookType = 2;
    reloadOpenBookBookmarks();
    ASSERT_EQ(bookmarkCount, 2);
    // The records list the newest first.
    QStringList texts;
    for (int i = 0; i < 2; ++i) {
        texts << bookmarkTexts[i] + QStringLiteral("|") + QString::number(bookmarkParagraphs[i]);
    }
    texts.sort();
    EXPECT_EQ(texts, QStringList()
                         << QStringLiteral("epubcfi(/6/4@x)|12") << QStringLiteral("|-1"));
    OpenEbookType = 1;
    reloadOpenBookBookmarks();
    EXPECT_TRUE(bookmarkTexts[0].isNull());
    EXPECT_TRUE(bookmarkTexts[1].isNull());
    fileOpenInfoCategories[BookmarksCategoryIndex] = saved;
}

} // namespace
