/*
 * Checks pasting in the file browser through a recording host, and the small helpers behind
 * zooming, turning and paging. The paste code asks the host for marks, sizes, free space and music
 * state, and the host writes each action as a text into one list, so that both the actions and
 * their order can be compared. A paste needs a copy or cut before it and uses that mode up when it
 * goes through. The menu helpers work on plain values and a temporary folder and need no host.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "DeviceRoot.h"
#include "FilePaste.h"
#include "FilePasteHost.h"
#include "MainTimer.h"
#include "MenuActionSteps.h"

namespace {

// The file explorer's side of a paste, recorded.
class FilePasteTestHost : public FilePasteHost {
public:
    QStringList marked;
    int64_t size = 0;
    // With the size left at 0 these defaults pass the room check, so a test about order need not
    // set them.
    uint64_t flashKB = 1000;
    uint64_t cardKB = 1000;
    int music = 0;
    // Holds what the paste does, in order. Questions about marks, size, room and music leave no
    // entry, and neither does clearing the marks.
    std::vector<std::string> calls;

    QStringList markedPaths() override { return marked; }
    void clearMarkedPaths() override { marked.clear(); }
    int64_t copyFileSize() override { return size; }
    // Storage 1 is the flash; any other number is answered with the card's room.
    uint64_t freeSpaceKB(int storage) override { return storage == 1 ? flashKB : cardKB; }
    void copyEntry(const QString &path, const QString &folder) override {
        calls.push_back("copy " + path.toStdString() + " " + folder.toStdString());
    }
    void moveEntry(const QString &path, const QString &folder) override {
        calls.push_back("move " + path.toStdString() + " " + folder.toStdString());
    }
    // Keeps the message number and drops the text, so the expectations do not depend on wording.
    void runMessage(int kind, const QString &) override {
        calls.push_back("message " + std::to_string(kind));
    }
    int musicState() override { return music; }
    void closeMusicPlayer() override { calls.push_back("music-closed"); }
    void rebuildMediaIndex() override { calls.push_back("rebuild"); }
    void redrawBrowser() override { calls.push_back("redraw"); }
};

QString filePasteTestFlash(const char *rest) {
    return QString::fromStdString(DeviceRoot::flashMountPoint()) + QLatin1String(rest);
}

QString filePasteTestCard(const char *rest) {
    return QString::fromStdString(DeviceRoot::sdCardMountPoint()) + QLatin1String(rest);
}

} // namespace

TEST(FilePaste, RoomOnTheDestinationDecidesBeforeAnything) {
    struct Case {
        const char *what;
        QString destination;
        uint64_t freeKB;
        int64_t size;
        FilePaste::Result result;
    };
    // 972800 bytes are 950 KB and 971776 are 949 KB. 950 KB are refused with 1000 KB free and also
    // with 1099, so the odd 99 KB do not help, while 949 KB fit into 1000. The /tmp row has size 0
    // and plenty of room, which leaves the folder as the reason for the refusal. The last row has
    // 6 GB, more than 32 bits can hold in bytes.
    const Case cases[] = {
        {"950 KB into 1000 KB free", filePasteTestFlash("/books"), 1000, 972800,
         FilePaste::NoSpace},
        {"949 KB into 1000 KB free", filePasteTestFlash("/books"), 1000, 971776, FilePaste::Pasted},
        {"950 KB into 1099 KB free", filePasteTestCard(""), 1099, 972800, FilePaste::NoSpace},
        {"a folder on neither storage", QStringLiteral("/tmp"), 1u << 30, 0, FilePaste::NoSpace},
        {"six gigabytes onto a large card", filePasteTestCard("/x"), 8ULL << 20, 6LL << 30,
         FilePaste::Pasted},
    };
    for (const Case &c : cases) {
        FilePasteTestHost host;
        // Both storages get the same room, so a row need not say which one its destination asks
        // for.
        host.flashKB = host.cardKB = c.freeKB;
        host.size = c.size;
        FilePaste paste(host);
        paste.copy();
        host.marked << filePasteTestCard("/a.txt");
        EXPECT_EQ(c.result, paste.paste(c.destination)) << c.what;
        if (c.result == FilePaste::NoSpace) {
            // The warning is the whole list: a refused paste shows no progress message, closes no
            // player and copies nothing.
            EXPECT_EQ(std::vector<std::string>{"message 21"}, host.calls) << c.what;
            EXPECT_EQ(FilePaste::Copy, paste.pasteMode()) << c.what << ": can be tried elsewhere";
        } else {
            // Entry 0 is the progress message 19; no player is closed in music state 0, so the
            // copy comes second. at() throws if nothing was copied.
            EXPECT_EQ("copy " + filePasteTestCard("/a.txt").toStdString() + " " +
                          c.destination.toStdString(),
                      host.calls.at(1))
                << c.what;
        }
    }
}

TEST(FilePaste, EntriesInOrderUntilOneWouldLandOnItself) {
    FilePasteTestHost host;
    // State 1 makes the paste close the player before the first entry. State 2, used further down,
    // leaves it open.
    host.music = 1;
    FilePaste paste(host);
    paste.cut();
    const QString books = filePasteTestFlash("/books");
    // The third mark already lies in the destination and c.txt comes after it. That c.txt is
    // missing from the calls shows that the loop ends there instead of skipping one entry; the
    // rebuild and redraw still follow.
    host.marked << filePasteTestCard("/a.txt") << filePasteTestCard("/dir") << books + "/b.txt"
                << filePasteTestCard("/c.txt");
    // Set beforehand, so that the 0 checked after the paste shows that the paste cleared it.
    SlotpressBusy = 1;
    EXPECT_EQ(FilePaste::Pasted, paste.paste(books));
    // Moving a file into the folder it lies in ends the loop there.
    EXPECT_EQ((std::vector<std::string>{
                  "message 19", "music-closed",
                  "move " + filePasteTestCard("/a.txt").toStdString() + " " + books.toStdString(),
                  "move " + filePasteTestCard("/dir").toStdString() + " " + books.toStdString(),
                  "rebuild", "redraw"}),
              host.calls);
    EXPECT_EQ(0, SlotpressBusy);
    EXPECT_EQ(FilePaste::Nothing, paste.pasteMode());

    // A second paste without a new copy or cut only warns.
    host.calls.clear();
    EXPECT_EQ(FilePaste::NothingToPaste, paste.paste(books));
    EXPECT_EQ(std::vector<std::string>{"message 46"}, host.calls);

    // A copy into the folder an entry lies in is tried; a folder is never
    // pasted into itself or into a folder below it.
    host.calls.clear();
    host.music = 2;
    paste.copy();
    // The flash's root contains /books, so pasting it there would put a folder below itself. The
    // loop ends at it, z.txt is not reached, and the result is still Pasted.
    host.marked << books + "/b.txt" << filePasteTestFlash("") << filePasteTestCard("/z.txt");
    EXPECT_EQ(FilePaste::Pasted, paste.paste(books));
    EXPECT_EQ((std::vector<std::string>{
                  "message 19", "copy " + books.toStdString() + "/b.txt " + books.toStdString(),
                  "rebuild", "redraw"}),
              host.calls);
}

TEST(MenuActionSteps, ZoomAndTurnStayInTheirRanges) {
    float factor = 1.0f;
    for (int i = 0; i < 4; ++i) {
        factor = MenuActionSteps::zoomIn(factor);
    }
    EXPECT_NEAR(1.4, factor, 1e-5);
    // The fourth step ends at 1.4 within float rounding; a further step must return the very same
    // float, so this comparison has no tolerance.
    EXPECT_EQ(factor, MenuActionSteps::zoomIn(factor));
    factor = 1.0f;
    for (int i = 0; i < 4; ++i) {
        factor = MenuActionSteps::zoomOut(factor);
    }
    EXPECT_NEAR(0.6, factor, 1e-5);
    EXPECT_EQ(factor, MenuActionSteps::zoomOut(factor));

    // Pairs of input and expected result. 4 wraps to 1, and 9, which is outside the range, lands
    // on 1 as well; backwards, 1 and -2 both give 4.
    const int next[][2] = {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {9, 1}};
    for (const auto &step : next) {
        EXPECT_EQ(step[1], MenuActionSteps::rotateNext(step[0])) << step[0];
    }
    const int previous[][2] = {{4, 3}, {3, 2}, {2, 1}, {1, 4}, {-2, 4}};
    for (const auto &step : previous) {
        EXPECT_EQ(step[1], MenuActionSteps::rotatePrevious(step[0])) << step[0];
    }
}

TEST(MenuActionSteps, PagesOfTheBrowserCountHiddenBookmarkFiles) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (int i = 0; i < 9; ++i) {
        // The temporary file object closes at the end of the statement and leaves an empty file
        // behind.
        QFile(folder.filePath(QStringLiteral("book%1.txt").arg(i))).open(QIODevice::WriteOnly);
    }
    QFile(folder.filePath(QStringLiteral(".hidden"))).open(QIODevice::WriteOnly);
    EXPECT_EQ(1, MenuActionSteps::fileBrowserPageCount(folder.path()));
    // Nine books made one page; these two bookmark files bring the second, so they take up places
    // in the count.
    QFile(folder.filePath(QStringLiteral("book0.1.bmk"))).open(QIODevice::WriteOnly);
    QFile(folder.filePath(QStringLiteral("book1.1.bmk"))).open(QIODevice::WriteOnly);
    const int pages = MenuActionSteps::fileBrowserPageCount(folder.path());
    EXPECT_EQ(2, pages);
    EXPECT_TRUE(MenuActionSteps::acceptsPage(2, pages));
    EXPECT_FALSE(MenuActionSteps::acceptsPage(0, pages));
    EXPECT_FALSE(MenuActionSteps::acceptsPage(3, pages));
    // A folder that does not exist has 0 pages, not one empty page.
    EXPECT_EQ(0, MenuActionSteps::fileBrowserPageCount(folder.filePath(QStringLiteral("none"))));
}
