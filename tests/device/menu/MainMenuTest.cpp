/*
 * Presses keys in MainMenu and checks what each entry does. MenuFlag selects the kind of menu
 * before construction; the test scope then records the calls made to the screens and supplies the
 * answers to text inputs. The large table covers kinds, screens and keys, with stored values added
 * to the recorded calls so that one string describes the whole effect. The smaller tests cover
 * refused input, a card change while a menu is open, and who deletes a menu run by
 * runListScreenMenu.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include "EinkGlobals.h"
#include "MainMenu.h"
#include "MainTimer.h"
#include "MenuGlobals.h"
#include "MenuTestSupport.h"
#include "ScreenStatus.h"
#include "SystemStatusInfo.h"

namespace {

// Closed means hidden with the result Rejected, which is also how an entry that did its work can
// end. Accepted is for the kinds whose opener needs a yes.
enum MainMenuTestEnd { StaysOpen, Closed, Accepted };

struct MainMenuTestRow {
    int kind;
    int status; // the screen under the menu
    int key;
    const char *typed; // the text input's answer, if the entry asks
    const char *calls; // the screens' calls and the values stored, "; " apart
    MainMenuTestEnd end;
    int freshMode; // UiFreshMode after the key
};

// The menus' rectangles as the screens open them.
QRect mainMenuTestRect(int kind) {
    switch (kind) {
    case 0:
        return QRect(444, 131, 156, 670);
    case 1:
    case 5:
    case 22:
        return QRect(444, 131, 156, 335);
    case 6:
        return QRect(444, 131, 156, 469);
    case 7:
        return QRect(444, 131, 156, 268);
    case 8:
    case 9:
    case 23:
        return QRect(444, 131, 156, 402);
    case 14:
        return QRect(444, 332, 156, 469);
    case 15:
        return QRect(260, 667, 340, 134);
    case 16:
        return QRect(444, 64, 156, 804);
    case 24:
        return QRect(444, 265, 156, 268);
    case 25:
        return QRect(444, 332, 156, 201);
    case 27:
    case 28:
        return QRect(444, 600, 156, 201);
    case 30:
        return QRect(444, 0, 156, 804);
    default:
        // A row whose kind is not listed gets a null rectangle and fails against the menu's real
        // geometry.
        return QRect();
    }
}

// Reading a row: kind 0 over screen 5, key 8, asks for a page, gets "3", calls fileBrowserGotoPage
// with 3, closes, and leaves UiFreshMode at 2. Kind 30 also depends on the screen beneath: key 6
// opens the bookmarks over screen 1 but emits bookShelf_signal 0 over screen 29, and over screen 5
// key 7 closes without turning a page. Key 11 is not a plain cancel everywhere: it accepts in kind
// 15, stores 2 in kind 28 and leaves kinds 24 and 25 open.
const MainMenuTestRow mainMenuTestRows[] = {
    {0, 5, 4, nullptr, "fileBrowserCut", Closed, 0},
    {0, 5, 12, nullptr, "fileBrowserCopy", Closed, 0},
    {0, 5, 6, nullptr, "fileBrowserSelectForDelete", Closed, 0},
    {0, 5, 2, nullptr, "fileExplorerPaste", Closed, 0},
    {0, 5, 9, nullptr, "fileBrowserSelectForFavourite", Closed, 0},
    {0, 5, 8, "3", "fileBrowserGotoPage 3", Closed, 2},
    {0, 5, 7, "Books", "fileBrowserNewFolder Books", Closed, 2},
    {0, 5, 13, nullptr, "openSearchMenu", Closed, 2},
    {0, 5, 3, nullptr, "openMusicPlaylist; MusicPlaylistReturnStatus 5", Closed, 0},
    {0, 5, 11, nullptr, "", Closed, 0},
    {0, 5, 10, nullptr, "", StaysOpen, 2},
    {0, 5, 5, nullptr, "", StaysOpen, 2},

    {1, 12, 4, nullptr, "openFavouriteFile", Closed, 0},
    {1, 12, 12, nullptr, "musicPlaylistSelectForFavourite", Closed, 0},
    {1, 12, 6, "2", "musicPlaylistGotoPage 2", Closed, 2},
    {1, 12, 2, nullptr, "openSearchMenu", Closed, 2},
    {1, 12, 9, nullptr, "", Closed, 0},
    {1, 12, 8, nullptr, "", StaysOpen, 2},

    {5, 2, 4, nullptr, "bookMarksSelectForDelete", Closed, 0},
    {5, 2, 12, "4", "bookMarksGotoPage 4", Closed, 2},
    {5, 2, 6, nullptr, "openSearchMenu", Closed, 2},
    {5, 2, 2, nullptr, "openMusicPlaylist; MusicPlaylistReturnStatus 2", Closed, 0},
    {5, 2, 9, nullptr, "", Closed, 0},

    {6, 8, 4, nullptr, "openFavouriteFile", Closed, 0},
    {6, 8, 12, nullptr, "photoExplorerSelectForFavourite", Closed, 2},
    {6, 8, 6, "1", "photoExplorerGotoPage 1", Closed, 2},
    {6, 8, 2, nullptr, "openSearchMenu", Closed, 2},
    {6, 8, 9, nullptr, "closePhotoExplorer; openViewImage 4", Closed, 0},
    {6, 8, 8, nullptr, "openMusicPlaylist; MusicPlaylistReturnStatus 8", Closed, 0},
    {6, 8, 7, nullptr, "", Closed, 0},
    {6, 8, 13, nullptr, "", StaysOpen, 2},

    {7, 3, 4, nullptr, "bookMarkDescriptionSelectForDelete", Closed, 0},
    {7, 3, 12, nullptr, "", Closed, 0},
    {7, 3, 6, nullptr, "", StaysOpen, 2},
    {7, 3, 2, nullptr, "", StaysOpen, 2},

    {8, 1, 4, nullptr, "openFavouriteFile", Closed, 0},
    {8, 1, 12, nullptr, "bookShelfSelectForFavourite", Closed, 2},
    {8, 1, 6, "7", "bookShelfGotoPage 7", Closed, 2},
    {8, 1, 2, nullptr, "openSearchMenu", Closed, 2},
    {8, 1, 9, nullptr, "openMusicPlaylist; MusicPlaylistReturnStatus 1", Closed, 0},
    {8, 1, 8, nullptr, "", Closed, 0},

    {9, 9, 4, nullptr, "recentFileSelectForDelete", Closed, 2},
    {9, 9, 12, nullptr, "recentFileSelectForFavourite", Closed, 2},
    {9, 9, 6, "2", "recentFileGotoPage 2", Closed, 2},
    {9, 9, 2, nullptr, "openSearchMenu", Closed, 2},
    {9, 9, 9, nullptr, "openMusicPlaylist; MusicPlaylistReturnStatus 9", Closed, 0},
    {9, 9, 8, nullptr, "", Closed, 0},

    {14, 15, 2, nullptr, "AutoPowerOffTime 10", Closed, 2},
    {14, 15, 9, nullptr, "AutoPowerOffTime 20", Closed, 2},
    {14, 15, 8, nullptr, "AutoPowerOffTime 30", Closed, 2},
    {14, 15, 7, nullptr, "AutoPowerOffTime 60", Closed, 2},
    {14, 15, 13, nullptr, "AutoPowerOffTime 120", Closed, 2},
    {14, 15, 3, nullptr, "AutoPowerOffTime 0", Closed, 2},
    {14, 15, 11, nullptr, "", Closed, 2},
    {14, 15, 10, nullptr, "", StaysOpen, 2},

    {15, 15, 3, nullptr, "", Closed, 2},
    {15, 15, 11, nullptr, "", Accepted, 2},
    {15, 15, 13, nullptr, "", StaysOpen, 2},

    {22, 10, 4, nullptr, "favouriteFileSelectForDelete", Closed, 0},
    {22, 10, 12, " 12 ", "favouriteFileGotoPage 12", Closed, 2},
    {22, 10, 6, nullptr, "openSearchMenu", Closed, 2},
    {22, 10, 2, nullptr, "openMusicPlaylist; MusicPlaylistReturnStatus 10", Closed, 0},
    {22, 10, 9, nullptr, "", Closed, 0},

    {23, 6, 4, nullptr, "openFavouriteFile", Closed, 0},
    {23, 6, 12, nullptr, "newspaperShelfSelectForFavourite", Closed, 2},
    {23, 6, 6, "5", "newspaperShelfGotoPage 5", Closed, 2},
    {23, 6, 2, nullptr, "openSearchMenu", Closed, 2},
    {23, 6, 9, nullptr, "openMusicPlaylist; MusicPlaylistReturnStatus 6", Closed, 0},
    {23, 6, 8, nullptr, "", Closed, 0},

    {24, 27, 6, nullptr, "WepKeyIndex key1", Closed, 2},
    {24, 27, 2, nullptr, "WepKeyIndex key2", Closed, 2},
    {24, 27, 9, nullptr, "WepKeyIndex key3", Closed, 2},
    {24, 27, 8, nullptr, "WepKeyIndex key4", Closed, 2},
    {24, 27, 11, nullptr, "", StaysOpen, 2},

    {25, 27, 2, nullptr, "WepAuthMode Open", Closed, 2},
    {25, 27, 9, nullptr, "WepAuthMode Share", Closed, 2},
    {25, 27, 8, nullptr, "WepAuthMode Auto", Closed, 2},
    {25, 27, 11, nullptr, "", StaysOpen, 2},

    {27, 15, 13, nullptr, "DownLoadPathID 0", Accepted, 2},
    {27, 15, 3, nullptr, "DownLoadPathID 1", Accepted, 2},
    {27, 15, 11, nullptr, "", Closed, 2},

    {28, 15, 13, nullptr, "FormatTargetIndex 0", Accepted, 2},
    {28, 15, 3, nullptr, "FormatTargetIndex 1", Accepted, 2},
    {28, 15, 11, nullptr, "FormatTargetIndex 2", Closed, 2},

    {30, 1, 10, nullptr, "bookShelf_signal 0", Closed, 0},
    {30, 1, 5, nullptr, "bookShelf_signal 1", Closed, 0},
    {30, 1, 4, nullptr, "bookShelf_signal 2", Closed, 0},
    {30, 1, 12, nullptr, "", Closed, 0},
    {30, 1, 6, nullptr, "openBookMarks; BookMarksListMode 1", Closed, 2},
    {30, 1, 2, nullptr, "openBookMarks; BookMarksListMode 2", Closed, 2},
    {30, 1, 9, nullptr, "openFavouriteFile", Closed, 0},
    {30, 1, 8, nullptr, "bookShelfSelectForFavourite", Closed, 2},
    {30, 1, 7, "2", "bookShelfGotoPage 2", Closed, 2},
    {30, 1, 13, nullptr, "openSearchMenu", Closed, 2},
    {30, 1, 3, nullptr, "openMusicPlaylist; MusicPlaylistReturnStatus 1", Closed, 0},
    {30, 1, 11, nullptr, "", Closed, 0},
    {30, 29, 6, nullptr, "bookShelf_signal 0", Closed, 2},
    {30, 6, 2, nullptr, "bookShelf_signal 0", Closed, 2},
    {30, 29, 8, nullptr, "newspaperShelfSelectForFavourite", Closed, 2},
    {30, 30, 7, "3", "newspaperShelfGotoPage 3", Closed, 2},
    {30, 5, 8, nullptr, "", StaysOpen, 2},
    {30, 5, 7, "3", "", Closed, 2},
};

// The stored values a key may change, with values no entry stores.
void mainMenuTestResetValues() {
    // The values set here are the ones mainMenuTestChangedValues compares with, so the two
    // functions must be changed together. 77 is not among the minutes in the table, where 0 is a
    // real choice and could not mark "unchanged".
    systemStatusInfo.AutoPowerOffTime = 77;
    systemStatusInfo.DownLoadPathID = -1;
    WepKeyIndex = QStringLiteral("none");
    WepAuthMode = QStringLiteral("none");
    FormatTargetIndex = -1;
    BookMarksListMode = -1;
    MusicPlaylistReturnStatus = -1;
}

// Appends each value that differs from its reset value. Values always follow the recorded calls
// and come in the order of this function, so a row's text does not prove whether the menu stored a
// value before or after its call.
void mainMenuTestChangedValues(QStringList &calls) {
    if (MusicPlaylistReturnStatus != -1) {
        calls << QStringLiteral("MusicPlaylistReturnStatus %1").arg(MusicPlaylistReturnStatus);
    }
    if (systemStatusInfo.AutoPowerOffTime != 77) {
        calls << QStringLiteral("AutoPowerOffTime %1").arg(systemStatusInfo.AutoPowerOffTime);
    }
    if (systemStatusInfo.DownLoadPathID != -1) {
        calls << QStringLiteral("DownLoadPathID %1").arg(systemStatusInfo.DownLoadPathID);
    }
    if (WepKeyIndex != QLatin1String("none")) {
        calls << QStringLiteral("WepKeyIndex ") + WepKeyIndex;
    }
    if (WepAuthMode != QLatin1String("none")) {
        calls << QStringLiteral("WepAuthMode ") + WepAuthMode;
    }
    if (FormatTargetIndex != -1) {
        calls << QStringLiteral("FormatTargetIndex %1").arg(FormatTargetIndex);
    }
    if (BookMarksListMode != -1) {
        calls << QStringLiteral("BookMarksListMode %1").arg(BookMarksListMode);
    }
}

} // namespace

TEST(MainMenuTest, EveryKindAndKeyActsAsItsEntryTableSays) {
    MenuTestScope scope;
    const SystemStatusInfo saved = systemStatusInfo;
    for (const MainMenuTestRow &row : mainMenuTestRows) {
        SCOPED_TRACE(testing::Message()
                     << "kind " << row.kind << " key " << row.key << " status " << row.status);
        mainMenuTestResetValues();
        scope.api.calls.clear();
        // The page that the photo row of kind 6 expects back as "openViewImage 4".
        scope.api.photoPage = 4;
        // Left empty for an entry that should not ask, so no answer from an earlier row can be
        // used up.
        scope.answers.clear();
        if (row.typed != nullptr) {
            scope.answers << QString::fromUtf8(row.typed);
        }
        SystemCurStatusFlag = row.status;
        MenuFlag = uint8_t(row.kind);
        // Neither the constructor's 1 nor a value a row expects, so the check below proves that
        // construction set it.
        UiFreshMode = 9;
        // On the heap, so that the state after destruction can be checked at the end of the pass.
        auto *menu = new MainMenu(nullptr);
        // The signal is written into the same list as the calls, so the rows of kind 30 can expect
        // it like any other effect.
        QObject::connect(menu, &MainMenu::bookShelf_signal, [&scope](int value) {
            scope.api.calls << QStringLiteral("bookShelf_signal %1").arg(value);
        });
        EXPECT_EQ(UiFreshMode, 1);
        EXPECT_EQ(menu->geometry(), mainMenuTestRect(row.kind));
        // The area to refresh has to match the menu exactly, and is already set before the menu is
        // shown.
        EXPECT_EQ(QRect(UiFreshRect.x, UiFreshRect.y, UiFreshRect.w, UiFreshRect.h),
                  mainMenuTestRect(row.kind));
        menu->show();
        menuTestPress(menu, row.key);
        mainMenuTestChangedValues(scope.api.calls);
        EXPECT_EQ(scope.api.calls.join(QStringLiteral("; ")), QString::fromUtf8(row.calls));
        EXPECT_EQ(UiFreshMode, row.freshMode);
        // These two hold after every key, including one that has no entry and leaves the menu
        // open.
        EXPECT_EQ(SlotpressBusy, 0);
        EXPECT_EQ(UiNeedDelayFresh, 1);
        switch (row.end) {
        case StaysOpen:
            EXPECT_TRUE(menu->isVisible());
            break;
        case Closed:
            EXPECT_FALSE(menu->isVisible());
            EXPECT_EQ(menu->result(), int(QDialog::Rejected));
            break;
        case Accepted:
            EXPECT_FALSE(menu->isVisible());
            EXPECT_EQ(menu->result(), int(QDialog::Accepted));
            break;
        }
        // The kind stays for the file search to read.
        EXPECT_EQ(MenuFlag, row.kind);
        delete menu;
        // Destroying the menu resets the mode, whatever the key left in it.
        EXPECT_EQ(UiFreshMode, 0);
    }
    // The settings and the screen status are globals shared with the other tests.
    systemStatusInfo = saved;
    SystemCurStatusFlag = 0;
}

TEST(MainMenuTest, GotoPageTakesOnlyAWholePositiveNumber) {
    MenuTestScope scope;
    struct Case {
        // Spaces around the number and a plus sign are accepted. "1a" is refused as a whole and
        // not read as 1, and 0 and -2 are numbers but not pages.
        const char *typed;
        const char *calls;
    } cases[] = {{"3", "favouriteFileGotoPage 3"},
                 {" 12 ", "favouriteFileGotoPage 12"},
                 {"1a", ""},
                 {"", ""},
                 {"0", ""},
                 {"-2", ""},
                 {"+4", "favouriteFileGotoPage 4"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        scope.api.calls.clear();
        scope.inputKinds.clear();
        scope.answers = QStringList{QString::fromUtf8(c.typed)};
        MenuFlag = 22;
        MainMenu menu;
        menu.show();
        menuTestPress(&menu, 12);
        EXPECT_EQ(scope.api.calls.join(QStringLiteral("; ")), QString::fromUtf8(c.calls));
        // Page numbers are typed as digits.
        EXPECT_EQ(scope.inputKinds, QList<int>{1});
        EXPECT_EQ(UiSkipFresh, 1);
        // Asking sets the flag; clearing it lets the next case prove that again.
        UiSkipFresh = 0;
    }
    // A cancelled bar turns nothing.
    scope.api.calls.clear();
    // A null string stands for a cancelled input, unlike the empty but not null answer among the
    // cases above.
    scope.answers = QStringList{QString()};
    MenuFlag = 22;
    MainMenu menu;
    menu.show();
    menuTestPress(&menu, 12);
    EXPECT_TRUE(scope.api.calls.isEmpty());
    UiSkipFresh = 0;
}

TEST(MainMenuTest, NewFolderMakesOnlyAPlainNameInTheBrowsersFolder) {
    MenuTestScope scope;
    // A slash anywhere, an empty name, "." and ".." are refused, since they would name no new
    // folder or one outside the current folder; "..." is an ordinary name. For non-ASCII names the
    // expected string has one character per UTF-8 byte: the single Chinese character becomes
    // three.
    struct Case {
        QString typed;
        QString made; // null: refused
    } cases[] = {
        {QStringLiteral("Books"), QStringLiteral("Books")},
        // Typed Chinese and Cyrillic names reach the browser as UTF-8 bytes.
        {QString::fromUtf8("\xe4\xb9\xa6"), QString::fromLatin1("\xe4\xb9\xa6")},
        {QString::fromUtf8("Книги"), QString::fromLatin1(QString::fromUtf8("Книги").toUtf8())},
        {QStringLiteral("a b"), QStringLiteral("a b")},
        {QStringLiteral(""), QString()},
        {QStringLiteral("."), QString()},
        {QStringLiteral(".."), QString()},
        {QStringLiteral("../up"), QString()},
        {QStringLiteral("a/b"), QString()},
        {QStringLiteral("/abs"), QString()},
        {QStringLiteral("..."), QStringLiteral("...")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        scope.api.calls.clear();
        scope.answers = QStringList{c.typed};
        MenuFlag = 0;
        MainMenu menu;
        menu.show();
        menuTestPress(&menu, 7);
        // The menu closes for a refused name too; the only difference is that the browser is not
        // called.
        EXPECT_FALSE(menu.isVisible());
        if (c.made.isNull()) {
            EXPECT_TRUE(scope.api.calls.isEmpty())
                << scope.api.calls.join(QLatin1Char(',')).toStdString();
        } else {
            // Comparing the whole list also rules out a second call.
            EXPECT_EQ(scope.api.calls,
                      QStringList{QStringLiteral("fileBrowserNewFolder ") + c.made});
        }
        UiSkipFresh = 0;
    }
}

TEST(MainMenuTest, ACardChangeDuringTheInputTouchesNothing) {
    MenuTestScope scope;
    scope.answers = QStringList{QStringLiteral("3")};
    // Without this flag the same key and answer would call fileBrowserGotoPage with 3, as the
    // table shows. The list may belong to a card that has gone, so the answer must be dropped.
    SdCardChangedFlag = 1;
    // Starts away from 0, so the check below proves that the menu cleared it.
    setMenuFlag = 2;
    MenuFlag = 0;
    MainMenu menu;
    menu.show();
    menuTestPress(&menu, 8);
    EXPECT_TRUE(scope.api.calls.isEmpty());
    EXPECT_EQ(setMenuFlag, 0);
    // Left set, the flag would make later menus drop their input as well.
    SdCardChangedFlag = 0;
    UiSkipFresh = 0;
}

TEST(MainMenuTest, ListScreenRunReleasesAMenuTheFrameClosed) {
    MenuTestScope scope;
    // The frame's timer closes the menu because a card came in.
    QTimer::singleShot(0, [] {
        SdCardChangedFlag = 1;
        if (QWidget *modal = QApplication::activeModalWidget()) {
            modal->close();
        }
    });
    QPointer<QWidget> seen;
    QTimer::singleShot(0, [&seen] { seen = QApplication::activeModalWidget(); });
    // -1 tells the caller that the menu was closed because of a card change, as distinct from the
    // dialog's own results.
    EXPECT_EQ(runListScreenMenu(0), -1);
    SdCardChangedFlag = 0;
    // Released through the event loop, not left behind.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(seen.isNull());

    // An ordinary run: the entry closes the menu, the opener deletes it.
    QTimer::singleShot(0, [] {
        // Key 4 is the cut entry of kind 0. The card flag is clear again, so the entry acts
        // normally.
        if (QWidget *modal = QApplication::activeModalWidget()) {
            menuTestPress(modal, 4);
        }
    });
    // Rejected is the normal result after an entry has run; the recorded call below shows that it
    // did its work.
    EXPECT_EQ(runListScreenMenu(0), int(QDialog::Rejected));
    EXPECT_EQ(setMenuFlag, 0);
    EXPECT_EQ(scope.api.calls, QStringList{QStringLiteral("fileBrowserCut")});
}
