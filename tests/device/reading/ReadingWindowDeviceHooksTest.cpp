// What the reading window's installer gives the engine of the device: the
// interface language the book descriptions fall back on, the battery
// picture of the strip under the page, the link focus box of the notes
// level and the page number found again after a search step. Each case
// runs through installReadingWindow, as the program calls it.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <filesystem>
#include <string>

#include "BookRecord.h"
#include "BookTextView.h"
#include "DeviceRoot.h"
#include "EngineStartup.h"
#include "FormatPlugin.h"
#include "FormatPluginRegistry.h"
#include "InputMenu.h"
#include "KXEncodingCollection.h"
#include "KXQtApplicationWindow.h"
#include "KXQtViewWidget.h"
#include "KXTextModel.h"
#include "KXTextStyleReader.h"
#include "KXTextStyleRegistry.h"
#include "KXTextView.h"
#include "KXTextViewHooks.h"
#include "MainWindow.h"
#include "PageDocTestSupport.h"
#include "PageStartTable.h"
#include "Pdf_Djvu_View.h"
#include "ReadingWindowTestSupport.h"
#include "SystemClock.h"
#include "SystemStatusInfo.h"

namespace {

class ReadingWindowDeviceHooksTest : public testing::Test {
protected:
    // The encodings are read from the staged device root, before the
    // scope moves the root to a folder of its own.
    static void SetUpTestSuite() {
        initEngineServices();
        KXEncodingCollection::Instance().sets();
        stagedEncodings() = DeviceRoot::qteShare() + "/kestrix/encodings";
        // The link styles (their colour names mark the links the focus box
        // is drawn on), as the device reads them at start; the registry
        // may have been made under another test's root without them.
        KXTextStyleReader(KXTextStyleRegistry::instance())
            .readDocumentFromFile(DeviceRoot::qteShare() + "/Folivant/default/styles.xml");
    }

    static std::string &stagedEncodings() {
        static std::string path;
        return path;
    }

    void SetUp() override {
        const std::string folder = DeviceRoot::qteShare() + "/kestrix";
        std::filesystem::create_directories(folder);
        std::filesystem::create_directory_symlink(stagedEncodings(), folder + "/encodings");
    }

    // The encoding and language the books database keeps for the file.
    std::string stored(const std::string &name) const {
        const auto rows =
            scope.query("SELECT b.encoding || '|' || b.language FROM Books AS b JOIN Files AS f "
                        "ON f.file_id = b.file_id WHERE f.name = '" +
                        name + "'");
        return rows.empty() || rows[0].empty() ? std::string() : rows[0][0];
    }

    // The page as the panel gets it: the window and the engine's view
    // drawn over it.
    static QImage screen() {
        Folivant::instance()->refreshWindow();
        ReadingWindowPtr->repaint();
        ReadingWindowTestScope::runPendingEvents();
        return ReadingWindowPtr->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // Until the condition holds, running the window's delayed steps; false
    // when it does not within ten seconds.
    template <typename Condition> static bool waitFor(Condition condition) {
        QElapsedTimer waited;
        waited.start();
        while (!condition()) {
            if (waited.elapsed() > 10000) {
                return false;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return true;
    }

    ReadingWindowTestScope scope;
};

// "中文书籍" and a sentence, in GBK: too short for the statistics to
// settle, so the interface language's fallback decides.
const std::string ShortGbkBook = "\xD6\xD0\xCE\xC4\xCA\xE9\xBC\xAE\n"
                                 "\xD5\xE2\xCA\xC7\xD2\xBB\xB1\xBE\xBA\xDC\xB6\xCC\xB5\xC4\xCA\xE9"
                                 "\xA1\xA3\n";

// A book opened with the interface in Chinese is read and stored as GBK;
// the same bytes under the English interface are windows-1252, and under
// Russian windows-1251.
TEST_F(ReadingWindowDeviceHooksTest, ShortBookTakesTheInterfaceLanguagesEncoding) {
    const struct {
        const char *name;
        int language;
        const char *stored;
    } cases[] = {
        {"zh.txt", 0, "GBK|zh"},
        {"en.txt", 3, "windows-1252|en"},
        {"ru.txt", 10, "windows-1251|ru"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        scope.write(c.name, ShortGbkBook);
        systemStatusInfo.flag_lang = static_cast<uint8_t>(c.language);
        ReadingWindowTestScope::read(scope.folder(), QString::fromLatin1(c.name),
                                     [] { ASSERT_NE(ReadingWindowPtr, nullptr); });
        EXPECT_EQ(stored(c.name), c.stored);
    }
}

// An ePub package without a language takes the interface's, by the
// device's own codes; one with a language keeps it.
TEST_F(ReadingWindowDeviceHooksTest, PackageWithoutLanguageTakesTheInterfaces) {
    const auto package = [](const std::string &language) {
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
               "<package xmlns=\"http://www.idpf.org/2007/opf\" version=\"2.0\">"
               "<metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\">"
               "<dc:title>Tale</dc:title>" +
               language +
               "</metadata><manifest><item id=\"a\" href=\"a.html\" "
               "media-type=\"application/xhtml+xml\"/></manifest>"
               "<spine><itemref idref=\"a\"/></spine></package>";
    };
    const QString without = scope.write("without.opf", package(""));
    const QString with = scope.write("with.opf", package("<dc:language>fr</dc:language>"));
    const struct {
        const QString &path;
        int language;
        const char *expected;
    } cases[] = {{without, 1, "tw"}, {without, 10, "ru"}, {without, 9, ""}, {with, 1, "fr"}};
    for (const auto &c : cases) {
        systemStatusInfo.flag_lang = static_cast<uint8_t>(c.language);
        KXSharedPtr<BookRecord> book = BookRecord::create(c.path.toStdString(), 0, std::string(),
                                                          std::string(), std::string());
        KXSharedPtr<FormatPlugin> plugin = FormatPluginRegistry::instance().pluginForBook(*book);
        ASSERT_FALSE(plugin.isNull());
        EXPECT_TRUE(plugin->readDescription(*book));
        EXPECT_EQ(book->language(), c.expected) << c.language;
    }
}

// Whether the picture, drawn over white, stands somewhere in the image.
bool holdsPicture(const QImage &image, const QString &path) {
    const QImage source(path);
    if (source.isNull()) {
        return false;
    }
    QImage picture(source.size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter(&picture).drawImage(0, 0, source);
    for (int y = 0; y + picture.height() <= image.height(); ++y) {
        for (int x = 0; x + picture.width() <= image.width(); ++x) {
            bool same = true;
            for (int row = 0; row < picture.height() && same; ++row) {
                const auto *shown =
                    reinterpret_cast<const QRgb *>(image.constScanLine(y + row)) + x;
                const auto *wanted = reinterpret_cast<const QRgb *>(picture.constScanLine(row));
                for (int column = 0; column < picture.width(); ++column) {
                    if (shown[column] != wanted[column]) {
                        same = false;
                        break;
                    }
                }
            }
            if (same) {
                return true;
            }
        }
    }
    return false;
}

// The strip shows the battery picture of the level the frame read last,
// and the next drawing follows a new level.
TEST_F(ReadingWindowDeviceHooksTest, StripShowsTheBatteryLevel) {
    scope.write("a.txt", readingWindowTestText(60));
    const int saved = BatteryLevel;
    ReadingWindowTestScope::read(scope.folder(), QStringLiteral("a.txt"), [] {
        ASSERT_NE(ReadingWindowPtr, nullptr);
        for (int level : {5, 1, 0}) {
            SCOPED_TRACE(level);
            BatteryLevel = level;
            const QImage page = screen();
            EXPECT_TRUE(holdsPicture(page, QString::fromLatin1(batteryImages[level])));
            EXPECT_FALSE(
                holdsPicture(page, QString::fromLatin1(batteryImages[level == 5 ? 1 : 5])));
        }
    });
    BatteryLevel = saved;
}

// The strip's clock is the board's: a time set in the settings shows at the
// next read, not a second later, and the time runs on from it.
TEST_F(ReadingWindowDeviceHooksTest, StripClockShowsATimeSetAtOnce) {
    auto *clock = KXTextViewHooks::installed().currentTime;
    ASSERT_NE(clock, nullptr);
    int hour = -1;
    int minute = -1;
    clock(hour, minute);
    const struct {
        int hour;
        int minute;
    } times[] = {{10, 17}, {23, 5}, {0, 0}};
    for (const auto &set : times) {
        SCOPED_TRACE(set.hour * 100 + set.minute);
        ASSERT_TRUE(SystemClock::instance().setLocalTime(2027, 3, 14, set.hour, set.minute, 1));
        clock(hour, minute);
        EXPECT_EQ(hour, set.hour);
        EXPECT_EQ(minute, set.minute);
    }
    ASSERT_TRUE(SystemClock::instance().setLocalTime(2027, 3, 14, 12, 34, 59));
    EXPECT_TRUE(waitFor([&] {
        clock(hour, minute);
        return hour == 12 && minute == 35;
    }));
    // Back to the host's time for the cases after this one.
    const QDateTime now = QDateTime::currentDateTime();
    SystemClock::instance().setLocalTime(now.date().year(), now.date().month(), now.date().day(),
                                         now.time().hour(), now.time().minute(),
                                         now.time().second());
}

// The page view of PDF and DjVu books draws the same battery picture in
// its strip.
TEST_F(ReadingWindowDeviceHooksTest, PageViewStripShowsTheBatteryLevel) {
    const int saved = BatteryLevel;
    pagedoc::resetPageViewState();
    OpenEbookType = 1;
    DecodeTotalPage = 4;
    {
        Pdf_Djvu_View view;
        view.setGeometry(0, 0, 580, 800);
        view.m_currentPage() = 1;
        for (int level : {4, 2}) {
            SCOPED_TRACE(level);
            BatteryLevel = level;
            DjvuPaintRequest = 1;
            const QImage page = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
            EXPECT_TRUE(holdsPicture(page, QString::fromLatin1(batteryImages[level])));
            EXPECT_FALSE(
                holdsPicture(page, QString::fromLatin1(batteryImages[level == 4 ? 2 : 4])));
        }
    }
    pagedoc::resetPageViewState();
    BatteryLevel = saved;
}

// A book with two note links, each a few words long.
const std::string NotesBook =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<FictionBook xmlns=\"http://www.gribuser.ru/xml/fictionbook/2.0\" "
    "xmlns:l=\"http://www.w3.org/1999/xlink\"><description><title-info>"
    "<book-title>Notes</book-title><lang>en</lang></title-info></description>"
    "<body><section><p>The harbour woke early, and <a l:href=\"#n1\" type=\"note\">the first "
    "note</a> tells why.</p><p>The boats went out at dawn; <a l:href=\"#n2\" "
    "type=\"note\">the second note</a> tells where.</p></section></body>"
    "<body name=\"notes\"><section id=\"n1\"><p>Fish.</p></section>"
    "<section id=\"n2\"><p>North.</p></section></body></FictionBook>\n";

// Pixels of the box's grey left of the side menu.
int focusGreyPixels(const QImage &image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < 440 && x < image.width(); ++x) {
            count += line[x] == qRgb(128, 128, 128) ? 1 : 0;
        }
    }
    return count;
}

// The notes level boxes the link its keys stand on, moves the box with
// the next link, and draws it away once when the menu opens over it.
TEST_F(ReadingWindowDeviceHooksTest, NotesLevelBoxesTheLinkItStandsOn) {
    scope.write("notes.fb2", NotesBook);
    ReadingWindowTestScope::read(scope.folder(), QStringLiteral("notes.fb2"), [] {
        ASSERT_NE(ReadingWindowPtr, nullptr);
        for (int key : {10, 2, 3}) {
            ReadingWindowTestScope::key(key);
        }
        ASSERT_EQ(DecodeMenuLevel, 25);
        KXLinkFocus &focus = ReadingWindowPtr->linkFocus;
        ASSERT_EQ(focus.mode, KXLinkFocus::SHOW_BOX);
        for (int step = 0; step < 2; ++step) {
            SCOPED_TRACE(step);
            const QImage boxed = screen();
            focus.mode = KXLinkFocus::NO_FOCUS;
            const QImage plain = screen();
            focus.mode = KXLinkFocus::SHOW_BOX;
            EXPECT_GT(focusGreyPixels(boxed), focusGreyPixels(plain) + 100);
            const int y = focus.y;
            // The second link is a paragraph further down.
            ReadingWindowTestScope::key(9);
            if (step == 0) {
                EXPECT_GT(focus.y, y);
                // The window's own update repaints the page under it: the
                // page's paint request is used up.
                EXPECT_TRUE(waitFor([] { return EnginePaintRequest == 0; }));
            }
        }
        // The menu over the notes level.
        ReadingWindowTestScope::key(10);
        EXPECT_EQ(focus.mode, KXLinkFocus::ERASE_BOX);
        screen();
        EXPECT_EQ(focus.mode, KXLinkFocus::NO_FOCUS);
    });
}

// A search step moves the view without turning pages: the strip finds the
// page of the hit, and the next page key goes on from there.
TEST_F(ReadingWindowDeviceHooksTest, PageNumberFollowsTheSearchSteps) {
    std::string text = readingWindowTestText(400);
    for (int paragraph : {150, 300}) {
        const std::string mark = "Paragraph " + std::to_string(paragraph) + " ";
        text.insert(text.find(mark) + mark.size(), "needle ");
    }
    scope.write("hay.txt", text);
    ReadingWindowTestScope::read(scope.folder(), QStringLiteral("hay.txt"), [] {
        ASSERT_NE(ReadingWindowPtr, nullptr);
        ASSERT_EQ(PageCountState, 2);
        const auto pageOf = [](int paragraph) {
            int page = 0;
            while (page < pageStartTable().size() &&
                   pageStartTable().at(page).paragraph <= paragraph) {
                ++page;
            }
            return page;
        };
        ASSERT_GT(pageOf(300), pageOf(150));
        InputMenuText = QStringLiteral("needle");
        KXTextView &view = Folivant::instance()->bookTextView();
        // What the search input runs once the text is typed.
        ReadingWindowPtr->DelayDispAction1_slot();
        ASSERT_TRUE(waitFor([&view] { return view.model()->hits().size() == 2; }));
        ASSERT_EQ(DecodeMenuLevel, 2);
        const struct {
            int key;
            int paragraph;
        } steps[] = {{9, 300}, {2, 150}};
        for (const auto &step : steps) {
            SCOPED_TRACE(step.paragraph);
            ReadingWindowTestScope::key(step.key);
            const int page = pageOf(step.paragraph);
            EXPECT_TRUE(waitFor([page] {
                screen();
                return ReadingWindowPtr->m_currentPage == page;
            })) << "shown as page "
                << ReadingWindowPtr->m_currentPage << ", not " << page;
            EXPECT_EQ(PositionJumpFlag, 0);
        }
        ReadingWindowTestScope::key(14);
        const int page = pageOf(150);
        const int next = pageStartTable().at(page).paragraph;
        EXPECT_TRUE(waitFor([&view, next] {
            screen();
            return view.startPosition().paragraph == next;
        })) << "at paragraph "
            << view.startPosition().paragraph << ", not " << next;
        EXPECT_EQ(ReadingWindowPtr->m_currentPage, page + 1);
    });
}

} // namespace
