#ifndef READINGWINDOWTESTSUPPORT_H
#define READINGWINDOWTESTSUPPORT_H

// The reading window's tests: a fresh device root with its records and
// books database, the window's hooks installed (and the previous ones put
// back afterwards), the message dialogs shown counted by kind, and a
// driver that runs the main timer's reading steps and keys inside the
// window's modal loop.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QString>
#include <QTimer>

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "BookTextViewHooks.h"
#include "BooksDB.h"
#include "DeviceFont.h"
#include "DevicePaths.h"
#include "DeviceReadingSettings.h"
#include "DeviceRoot.h"
#include "Ebook_Function.h"
#include "EngineStartup.h"
#include "FVTextStyle.h"
#include "FileSystemFlush.h"
#include "Folivant.h"
#include "FolivantHooks.h"
#include "FrameClock.h"
#include "KXApplicationHooks.h"
#include "KXLibrary.h"
#include "KXPageHooks.h"
#include "KXQtApplicationWindow.h"
#include "KXTextAreaHooks.h"
#include "KXTextParagraphCursorCache.h"
#include "KXTextViewHooks.h"
#include "KXViewHooks.h"
#include "LanguageDetector.h"
#include "LibraryHooks.h"
#include "MainTimer.h"
#include "MessageDialog.h"
#include "OpenEbook.h"
#include "PageStartTable.h"
#include "ReadingBridge.h"
#include "ReadingPassState.h"
#include "ReadingWindowGlobals.h"
#include "ReadingWindowInstall.h"
#include "ScreenStatus.h"
#include "SqliteTestRows.h"
#include "SystemStatusInfo.h"

class ReadingWindowTestScope : public QObject {
public:
    ReadingWindowTestScope()
        : mySavedWindow(ReadingWindowHooks::installed()),
          mySavedKeys(KXApplicationHooks::installed()), mySavedText(KXTextViewHooks::installed()),
          mySavedView(KXViewHooks::installed()), mySavedPages(KXPageHooks::installed()),
          mySavedApplication(FolivantHooks::installed()),
          mySavedBookText(BookTextViewHooks::installed()),
          mySavedPasses(ReadingPassHooks::installed()), mySavedBridge(Ebook_Function::hooks),
          mySavedSettings(systemStatusInfo), mySavedArea(KXTextAreaHooks::installed()),
          mySavedLanguage(LanguageDetector::interfaceLanguageFunction()) {
        const std::string shm = (std::filesystem::path("/") / "dev" / "shm").string();
        std::string pattern =
            (access(shm.c_str(), W_OK) == 0 ? shm + "/" : testing::TempDir()) + "readwin-XXXXXX";
        if (mkdtemp(&pattern[0]) != nullptr) {
            myRoot = pattern;
        }
        mySavedRoot = DeviceRoot::root();
        DeviceRoot::setRoot(myRoot);
        // The books database is opened in the engine's user folder, which
        // only an engine application sets: a case that closes a window made
        // without one (or before one) would otherwise write the database
        // into the folder an earlier case's application named, a root
        // removed since (or the file system's own root when none did).
        mySavedUserFolder = KXLibrary::UserDirectory;
        KXLibrary::UserDirectory = DevicePaths::booksDatabaseFolder();
        for (const std::string &folder : {DeviceRoot::dataEtc(), DevicePaths::booksDatabaseFolder(),
                                          DeviceRoot::sdCard(), DeviceRoot::temporary()}) {
            std::filesystem::create_directories(folder);
        }
        FrameClock::setTimeScale(1000.0);
        BooksDB::deleteInstance();
        initEngineServices();
        installDeviceFontSubstitutes();
        LibraryHooks::install();
        installReadingWindow();
        resetReadingWindowGlobals();
        clearScreenStatus();
        // The factory's interface language, English: the books are
        // described as on a new device.
        systemStatusInfo.flag_lang = 3;
        DeviceReadingSettings = DeviceReadingSettingsValues();
        TimerNeedFresh = 0;
        SlotpressBusy = 0;
        CalpageBusy = 0;
        calpageKeyFlag = 0;
        UiFreshMode = 0;
        BookPartlyRead = 0;
        BookLoadingState = 0;
        qApp->installEventFilter(this);
    }

    ~ReadingWindowTestScope() override {
        qApp->removeEventFilter(this);
        delete ReadingWindowPtr;
        delete EngineAppPtr;
        EngineAppPtr = nullptr;
        BooksDB::deleteInstance();
        KXTextParagraphCursorCache::clear();
        KXIntegerRangeOption &size = FVTextStyle::instance().fontSizeOption;
        size.setValue(size.defaultValue());
        pageStartTable().clear();
        BookPageCount = 0;
        resetReadingWindowGlobals();
        clearScreenStatus();
        TimerNeedFresh = 0;
        SlotpressBusy = 0;
        FrameClock::setTimeScale(1.0);
        ReadingWindowHooks::installed() = mySavedWindow;
        KXApplicationHooks::installed() = mySavedKeys;
        KXTextViewHooks::installed() = mySavedText;
        KXViewHooks::installed() = mySavedView;
        KXPageHooks::installed() = mySavedPages;
        FolivantHooks::installed() = mySavedApplication;
        BookTextViewHooks::installed() = mySavedBookText;
        ReadingPassHooks::installed() = mySavedPasses;
        Ebook_Function::hooks = mySavedBridge;
        systemStatusInfo = mySavedSettings;
        KXTextAreaHooks::installed() = mySavedArea;
        LanguageDetector::setInterfaceLanguageFunction(mySavedLanguage);
        // The storage flushes the window asked for run on a thread of their
        // own and log to the board below this root: it goes once they have
        // ended, not while one still writes there.
        EXPECT_TRUE(FileSystemFlush::waitIdle(60000));
        DeviceRoot::setRoot(mySavedRoot);
        KXLibrary::UserDirectory = mySavedUserFolder;
        if (!myRoot.empty()) {
            std::error_code error;
            std::filesystem::remove_all(myRoot, error);
            EXPECT_FALSE(error) << myRoot << ": " << error.message();
        }
        // Something that kept a path below an earlier case's root (a
        // database, a thread, a queued event) and wrote there during this
        // case made that root again, after it was removed: this case fails,
        // and the root goes again rather than stay behind.
        std::vector<std::string> &removed = removedRoots();
        for (const std::string &root : removed) {
            std::error_code error;
            if (std::filesystem::exists(root, error)) {
                ADD_FAILURE() << root << ": an earlier case's root, made again";
                std::filesystem::remove_all(root, error);
            }
        }
        if (!myRoot.empty()) {
            removed.push_back(myRoot);
        }
    }

    // The card folder the books are put in.
    QString folder() const { return QString::fromStdString(DeviceRoot::sdCard()); }

    QString write(const std::string &name, const std::string &bytes) const {
        const std::string path = DeviceRoot::sdCard() + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return QString::fromStdString(path);
    }

    // A sparse file of the size (as truncate makes it).
    void sparse(const std::string &name, long long size) const {
        const std::string path = DeviceRoot::sdCard() + "/" + name;
        std::ofstream(path, std::ios::binary).close();
        std::filesystem::resize_file(path, static_cast<std::uintmax_t>(size));
    }

    // Rows of the books database as texts.
    std::vector<std::vector<std::string>> query(const std::string &sql) const {
        std::vector<std::vector<std::string>> rows;
        sqlite3 *db = nullptr;
        const std::string path = KXQtApplicationWindow::booksDatabasePath().toStdString();
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            return rows;
        }
        rows = sqliteTestRows(db, sql);
        sqlite3_close(db);
        return rows;
    }

    // The Files and PageRef rows of the database, as one text.
    std::string storedState() const {
        std::string text;
        for (const char *sql :
             {"SELECT * FROM Files ORDER BY 1", "SELECT * FROM PageRef ORDER BY rowid"}) {
            for (const auto &row : query(sql)) {
                for (const std::string &value : row) {
                    text += value + "|";
                }
                text += "\n";
            }
        }
        return text;
    }

    // The kinds of the message dialogs shown so far, in order.
    const std::vector<int> &messages() const { return myMessages; }
    int messagesOf(int kind) const {
        int count = 0;
        for (int shown : myMessages) {
            count += shown == kind ? 1 : 0;
        }
        return count;
    }

    // A device key to the open reading window.
    static void key(int code) {
        if (ReadingWindowPtr == nullptr) {
            return;
        }
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
        QCoreApplication::sendEvent(ReadingWindowPtr, &press);
    }

    // The main timer's reading steps, as its ticks would run them, until
    // none is asked for.
    static void runTimerSteps() {
        for (int guard = 0; guard < 10000 && ReadingWindowPtr != nullptr; ++guard) {
            if (!ReadingBridge::runRequestedStep()) {
                return;
            }
        }
    }

    // Opens the book with openEbook; inside the window's loop runs the
    // timer steps, then body, then leaves the book by the back key (when
    // body did not leave it). The result of openEbook.
    static int read(const QString &folder, const QString &name, const std::function<void()> &body,
                    const QString &position = QString(), const QString &zoom = QString()) {
        QTimer::singleShot(0, [body] {
            runTimerSteps();
            if (body) {
                body();
            }
            if (ReadingWindowPtr != nullptr && !ReadingWindowPtr->hasLeft()) {
                DecodeMenuLevel = 0;
                SlotpressBusy = 0;
                key(11);
            }
        });
        // A window that never got its book is closed all the same. The
        // timer goes with this call: left running, it would close the
        // window of a later reading (another case's, on a slow machine).
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] {
            if (ReadingWindowPtr != nullptr && ReadingWindowPtr->isVisible()) {
                ReadingWindowPtr->close();
            }
        });
        guard.start(20000);
        return openEbook(folder, name, position, zoom);
    }

    // Runs the event loop until done() holds, looking again after each
    // wake-up. The window's delayed steps are timers that a busy machine can
    // hold back for a long while: a test waits for what they do, never for a
    // time. False when done() still does not hold after the limit, which
    // only a fault reaches.
    static bool waitUntil(const std::function<bool()> &done, int limitMs = 30000) {
        QElapsedTimer clock;
        clock.start();
        while (!done()) {
            if (clock.hasExpired(limitMs)) {
                return false;
            }
            QEventLoop loop;
            QTimer::singleShot(2, &loop, &QEventLoop::quit);
            loop.exec();
        }
        return true;
    }

    // The book read last is left and its window closed: deleted, or (after
    // a failed opening, or a DjVu book's) hidden until the next opening.
    static bool waitForBookLeft() {
        runPendingEvents();
        return waitUntil([] {
            return ReadingWindowPtr == nullptr ||
                   (ReadingWindowPtr->hasLeft() && !ReadingWindowPtr->isVisible());
        });
    }

    // The open window has left its book (from inside its loop).
    static bool waitForLeaving() {
        return waitUntil([] { return ReadingWindowPtr == nullptr || ReadingWindowPtr->hasLeft(); });
    }

    // The events already in the queue (deferred deletions among them), and
    // no more: for a step that leaves nothing to wait for.
    static void runPendingEvents() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Show) {
            if (auto *message = qobject_cast<MessageDialog *>(watched)) {
                myMessages.push_back(message->kind());
            }
        }
        return false;
    }

private:
    // The roots of the cases run so far, each removed after its case.
    static std::vector<std::string> &removedRoots() {
        static std::vector<std::string> roots;
        return roots;
    }

    std::string myRoot;
    std::string mySavedRoot;
    std::string mySavedUserFolder;
    std::vector<int> myMessages;
    ReadingWindowHooks mySavedWindow;
    KXApplicationHooks mySavedKeys;
    KXTextViewHooks mySavedText;
    KXViewHooks mySavedView;
    KXPageHooks mySavedPages;
    FolivantHooks mySavedApplication;
    BookTextViewHooks mySavedBookText;
    ReadingPassHooks mySavedPasses;
    ReadingBridgeHooks mySavedBridge;
    SystemStatusInfo mySavedSettings;
    KXTextAreaHooks mySavedArea;
    LanguageDetector::InterfaceLanguageFunction mySavedLanguage;
};

// A plain-text book of numbered paragraphs, long enough for many pages.
inline std::string readingWindowTestText(int paragraphs) {
    std::string text;
    for (int p = 0; p < paragraphs; ++p) {
        text += "Paragraph " + std::to_string(p) +
                " goes on with plain words that fill the line and the page of the book.\n";
    }
    return text;
}

#endif // READINGWINDOWTESTSUPPORT_H
