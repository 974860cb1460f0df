/*
 * Shows a pop-up menu and carries out the entry behind the pressed key. MenuFlag is turned into a
 * rectangle and a picture when the menu is built; a key then goes either to the language pages or
 * to the entry table. Actions on the screen below run through menuScreenActions, which is tested
 * for null before use. The globals UiFreshMode (1 on opening, 2 on a key, 0 at the end),
 * UiFreshRect, UiSkipFresh and UiNeedDelayFresh steer the screen refresh, so the order in which
 * they are set around close() matters.
 */
#include "MainMenu.h"

#include "EinkGlobals.h"
#include "LanguageMenuPages.h"
#include "MainTimer.h"
#include "MenuDialogHooks.h"
#include "MenuEntries.h"
#include "MenuGlobals.h"
#include "MenuPictures.h"
#include "MenuResources.h"
#include "MenuScreenActions.h"
#include "MenuTextInput.h"
#include "ScreenStatus.h"
#include "SystemStatusInfo.h"

#include <QDebug>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

#include "DeviceRoot.h"

namespace {

// The numbers are values of SystemCurStatusFlag, not menu kinds, although 6 and 30 also occur as
// MenuFlag values.
bool mainMenuShelfIsNewspaper(int status) {
    return status == 6 || status == 29 || status == 30;
}

} // namespace

// MenuFlag must already hold the kind, because the rectangle and the picture are both chosen from
// it here.
MainMenu::MainMenu(QWidget *parent, Qt::WindowFlags flags) : QDialog(parent, flags) {
    qDebug() << "\n  MainMenu()";
    ensureMenuPictures();
    setWindowFlags(Qt::FramelessWindowHint);
    UiFreshMode = 1;
    setPalette(screenPalette(palette()));
    setFont(QFont(uiFontFamily(), MenuFontSizes[1], 50, false));

    // Fallback for a kind without a row in menuKinds(): 67 pixels an item, so kind 2 with its 11
    // items gets 737. The remainder keeps the index inside the 31 counts.
    int x = 444, y = 131, width = 156, height = 67 * MenuItemCount[MenuFlag % 31];
    if (const MenuKind *kind = menuKind(MenuFlag)) {
        x = kind->x;
        y = kind->y;
        width = kind->width;
        height = kind->height;
    }
    setGeometry(x, y, width, height);
    UiFreshRect = {x, y, width, height};
    InitMenu();
}

MainMenu::~MainMenu() {
    UiFreshMode = 0;
}

void MainMenu::InitMenu() {
    qDebug() << "\n  InitMenu()";
    // Stays null for a kind without a row, so pictureLabel() can answer null.
    subMenu = nullptr;
    if (MenuFlag == 16) {
        InitLanguageMenu();
    } else if (const MenuKind *kind = menuKind(MenuFlag)) {
        if (MenuFlag == 1) {
            qDebug() << "\n  MainMenu::InitMusic_player()";
        }
        setSubMenuImage(kind->labelWidth, kind->labelHeight, QLatin1String(kind->picture));
    }
    update();
}

void MainMenu::setSubMenuImage(int width, int height, const QString &fileName) {
    const QString path = menuImageFolder(systemStatusInfo.flag_lang) + fileName;
    qDebug() << "\n subMenuimagePath=" << path << width << height;
    // The label is a child of the dialog and is destroyed with it.
    subMenu = new QLabel(this);
    subMenu->setGeometry(0, 0, width, height);
    subMenu->setPixmap(QPixmap(path));
}

void MainMenu::InitLanguageMenu() {
    const QString devicePath = languageMenuPicture(systemStatusInfo.LANGUAGE_COUNT, LangSetSteps);
    qDebug() << "\n\t\tpic_:" << devicePath;
    // On a page turn the previous page's label still exists; kept, the old labels would pile up
    // under the new one.
    if (subMenu != nullptr) {
        delete subMenu;
        subMenu = nullptr;
    }
    // A child created while the dialog is already on screen stays hidden until it is shown, hence
    // the explicit show() below.
    subMenu = new QLabel(this);
    subMenu->setGeometry(0, 0, 156, 737);
    subMenu->setPixmap(QPixmap(QString::fromStdString(DeviceRoot::map(devicePath.toStdString()))));
    // Showing the new label repaints it: a page turn makes one update.
    subMenu->show();
}

// Key 11 leaves with the language unchanged. Keys outside the ten positions, such as 10, and empty
// positions are ignored and the menu stays open.
void MainMenu::LanguageMenuKey(int key) {
    if (key == 11) {
        close();
        return;
    }
    const int position = menuKeyPosition(key);
    if (position == 0) {
        return;
    }
    const LanguageMenuPosition chosen =
        languageMenuPosition(languageMenuListFromSettings(), LangSetSteps, position);
    switch (chosen.kind) {
    case LanguageMenuPosition::Language:
        // Choosing a language is the one case that accepts: exec() answers 1 here and 0 after key
        // 11.
        systemStatusInfo.flag_lang = uint8_t(chosen.language);
        accept();
        break;
    case LanguageMenuPosition::Previous:
        LangSetSteps = uint8_t(LangSetSteps - 1);
        InitLanguageMenu();
        break;
    case LanguageMenuPosition::Next:
        LangSetSteps = uint8_t(LangSetSteps + 1);
        InitLanguageMenu();
        break;
    case LanguageMenuPosition::Empty:
        break;
    }
}

// The base class handler is not called, so Qt's own Escape and Enter handling does not apply. The
// main timer stands still while the key is handled; an entry that opens the text bar is still
// inside this call, which is why runMenuTextInput starts the timer again itself.
void MainMenu::keyPressEvent(QKeyEvent *event) {
    SlotpressBusy = 1;
    MainTimer::stopMainTimer();
    const int key = event->key();
    qDebug() << "\n Do in MainMenu::keyPressEvent()"
             << "\n\t MenuFlag == " << MenuFlag << "\n\t keyValue == " << key;
    // Set before the entry runs, so that closeWithFullRefresh can still replace it with 0.
    UiFreshMode = 2;
    if (MenuFlag == 16) {
        LanguageMenuKey(key);
    } else {
        runEntry(key);
    }
    SlotpressBusy = 0;
    UiNeedDelayFresh = 1;
    MainTimer::startMainTimer();
}

// The picture is drawn by the child label; the dialog itself paints nothing.
void MainMenu::paintEvent(QPaintEvent *) {}

void MainMenu::closeWithFullRefresh() {
    UiFreshMode = 0;
    close();
}

// A key without an entry in this kind does nothing and leaves the menu open. close() hides the
// menu and ends its modal loop, but exec() returns only after the key handler has, so a menu run
// by runListScreenMenu can still emit signals and use its members after closing.
void MainMenu::runEntry(int key) {
    const MenuEntry *entry = menuEntry(MenuFlag, key);
    if (entry == nullptr) {
        return;
    }
    MenuScreenActions *api = menuScreenActions;
    // Entries that close with a full refresh and then act on the screen.
    auto closeThen = [&](void (MenuScreenActions::*operation)()) {
        closeWithFullRefresh();
        if (api != nullptr) {
            (api->*operation)();
        }
    };
    // Entries that act first and close afterwards.
    auto actThenClose = [&](void (MenuScreenActions::*operation)()) {
        if (api != nullptr) {
            (api->*operation)();
        }
        close();
    };
    switch (entry->action) {
    case MenuAction::None:
        break;
    case MenuAction::Return:
        closeWithFullRefresh();
        break;
    case MenuAction::Close:
        close();
        break;
    case MenuAction::Accept:
        accept();
        break;
    case MenuAction::FileBrowserCut:
        closeThen(&MenuScreenActions::fileBrowserCut);
        break;
    case MenuAction::FileBrowserCopy:
        closeThen(&MenuScreenActions::fileBrowserCopy);
        break;
    case MenuAction::FileBrowserDelete:
        closeThen(&MenuScreenActions::fileBrowserSelectForDelete);
        break;
    case MenuAction::FileExplorerPaste:
        closeThen(&MenuScreenActions::fileExplorerPaste);
        break;
    case MenuAction::FileBrowserFavourite:
        closeThen(&MenuScreenActions::fileBrowserSelectForFavourite);
        break;
    case MenuAction::MusicPlaylistFavourite:
        closeThen(&MenuScreenActions::musicPlaylistSelectForFavourite);
        break;
    case MenuAction::BookMarksDelete:
        closeThen(&MenuScreenActions::bookMarksSelectForDelete);
        break;
    case MenuAction::BookMarkDescriptionDelete:
        closeThen(&MenuScreenActions::bookMarkDescriptionSelectForDelete);
        break;
    case MenuAction::FavouriteDelete:
        closeThen(&MenuScreenActions::favouriteFileSelectForDelete);
        break;
    case MenuAction::PhotoExplorerFavourite:
        // Closes without closeWithFullRefresh, so UiFreshMode is still 2 when the selection
        // starts.
        close();
        if (api != nullptr) {
            api->photoExplorerSelectForFavourite();
        }
        break;
    case MenuAction::BookShelfFavourite:
        actThenClose(&MenuScreenActions::bookShelfSelectForFavourite);
        break;
    case MenuAction::NewspaperShelfFavourite:
        actThenClose(&MenuScreenActions::newspaperShelfSelectForFavourite);
        break;
    case MenuAction::RecentDelete:
        actThenClose(&MenuScreenActions::recentFileSelectForDelete);
        break;
    case MenuAction::RecentFavourite:
        actThenClose(&MenuScreenActions::recentFileSelectForFavourite);
        break;
    // Kind 30 serves both shelves, so the status picks the target: 1 is the book shelf, and 6, 29
    // and 30 are the newspaper shelf.
    case MenuAction::ShelfFavourite:
        if (SystemCurStatusFlag == 1) {
            actThenClose(&MenuScreenActions::bookShelfSelectForFavourite);
        } else if (mainMenuShelfIsNewspaper(SystemCurStatusFlag)) {
            actThenClose(&MenuScreenActions::newspaperShelfSelectForFavourite);
        }
        break;
    case MenuAction::Gotopage:
        Gotopage();
        break;
    case MenuAction::NewFolder:
        NewFolder();
        break;
    case MenuAction::Search:
        ShowSearchMenu();
        break;
    case MenuAction::Music:
        openMusic();
        break;
    case MenuAction::Favourites:
        openFavourites();
        break;
    case MenuAction::Thumbnails:
        showThumbnails();
        break;
    case MenuAction::AutoPowerOff:
        // Minutes, with 0 for off. Closing instead of accepting makes exec() answer 0 even though
        // the setting has changed.
        systemStatusInfo.AutoPowerOffTime = entry->value;
        close();
        break;
    case MenuAction::WepKey:
        WepKeyIndex = QStringLiteral("key%1").arg(entry->value);
        close();
        break;
    case MenuAction::WepAuth: {
        static const char *const modes[3] = {"Open", "Share", "Auto"};
        // The entry's value indexes the array, so the rows of kind 25 must stay within 0 to 2.
        WepAuthMode = QLatin1String(modes[entry->value]);
        close();
        break;
    }
    case MenuAction::DownloadPath:
        systemStatusInfo.DownLoadPathID = entry->value;
        accept();
        break;
    case MenuAction::FormatTarget:
        // Return carries the value 2, which is stored as well but closes with result 0; the
        // targets 0 and 1 accept.
        FormatTargetIndex = entry->value;
        if (entry->value < 2) {
            accept();
        } else {
            close();
        }
        break;
    case MenuAction::ShelfSignal:
        closeWithFullRefresh();
        emit bookShelf_signal(entry->value);
        break;
    case MenuAction::SortByName:
        closeWithFullRefresh();
        break;
    case MenuAction::SortEntry:
        if (mainMenuShelfIsNewspaper(SystemCurStatusFlag)) {
            // The newspaper shelf receives the same signal value as from the Refresh entry.
            emit bookShelf_signal(0);
        } else {
            openBookMarksInMode(entry->value);
        }
        // openBookMarksInMode has closed the menu already, so this close serves the newspaper
        // branch.
        close();
        break;
    }
}

void MainMenu::openFavourites() {
    closeWithFullRefresh();
    if (menuScreenActions != nullptr) {
        menuScreenActions->openFavouriteFile();
    }
}

void MainMenu::openMusic() {
    closeWithFullRefresh();
    // Taken before the playlist opens, so a status change made by the opened screen cannot affect
    // it.
    MusicPlaylistReturnStatus = SystemCurStatusFlag;
    if (menuScreenActions != nullptr) {
        menuScreenActions->openMusicPlaylist();
    }
}

void MainMenu::openBookMarksInMode(int mode) {
    BookMarksListMode = mode;
    close();
    if (menuScreenActions != nullptr) {
        menuScreenActions->openBookMarks();
    }
}

void MainMenu::showThumbnails() {
    closeWithFullRefresh();
    if (menuScreenActions != nullptr) {
        // The page has to be read while the picture list is still open.
        const int page = menuScreenActions->photoExplorerPage();
        menuScreenActions->closePhotoExplorer();
        menuScreenActions->openViewImage(page);
    }
}

// Answers true only when the line was confirmed and no card change came in between. The menu is
// closed first and the bar then runs nested inside the menu's key handler.
bool MainMenu::askMenuText(int inputKind, QString &text) {
    UiSkipFresh = 1;
    close();
    UiNeedDelayFresh = 1;
    const bool accepted = runMenuTextInput(inputKind, QString(), text);
    // Even a confirmed text is dropped here, because the screen it was meant for is gone.
    if (SdCardChangedFlag == 1) {
        // The frame closed the bar and everything under it.
        setMenuFlag = 0;
        return false;
    }
    return accepted;
}

void MainMenu::Gotopage() {
    qDebug() << "\n MainMenu::Gotopage()";
    QString text;
    if (!askMenuText(1, text)) {
        return;
    }
    qDebug() << "\n MainMenu::Gotopage searchstr = " << text;
    const int page = parseMenuPageNumber(text);
    MenuScreenActions *api = menuScreenActions;
    // The last page is not known here, so a number from 1 upwards is passed on as typed.
    if (page < 1 || api == nullptr) {
        return;
    }
    // The kinds with a "Go to page" row in menuEntries() have their case here; a new one without a
    // case would close the menu, ask for a number and then ignore it.
    switch (MenuFlag) {
    case 0:
        api->fileBrowserGotoPage(page);
        break;
    case 1:
        api->musicPlaylistGotoPage(page);
        break;
    case 5:
        api->bookMarksGotoPage(page);
        break;
    case 6:
        api->photoExplorerGotoPage(page);
        break;
    case 8:
        api->bookShelfGotoPage(page);
        break;
    case 9:
        api->recentFileGotoPage(page);
        break;
    case 22:
        api->favouriteFileGotoPage(page);
        break;
    case 23:
        api->newspaperShelfGotoPage(page);
        break;
    case 30:
        if (SystemCurStatusFlag == 1) {
            api->bookShelfGotoPage(page);
        } else if (mainMenuShelfIsNewspaper(SystemCurStatusFlag)) {
            api->newspaperShelfGotoPage(page);
        }
        break;
    default:
        break;
    }
}

void MainMenu::NewFolder() {
    QString text;
    if (!askMenuText(4, text)) {
        return;
    }
    // Converted first, so that the check sees the very name that is handed on.
    const QString name = menuByteForm(text);
    // Only a plain name makes a folder, and only in the browser's folder.
    if (!isMenuFolderName(name)) {
        qDebug() << "MainMenu::NewFolder refused name" << text;
        return;
    }
    if (menuScreenActions != nullptr) {
        menuScreenActions->fileBrowserNewFolder(name);
    }
}

void MainMenu::ShowSearchMenu() {
    qDebug() << "\n  MainMenu::ShowSearchMenu()";
    // Raised before close(), as in askMenuText, so that it is already set when the menu
    // disappears.
    UiSkipFresh = 1;
    close();
    if (menuScreenActions != nullptr) {
        menuScreenActions->openSearchMenu();
    }
}

int runListScreenMenu(int kind, QObject *receiver, void (*connectShelf)(MainMenu *, QObject *)) {
    MenuFlag = uint8_t(kind);
    // The QPointer turns null by itself if the menu is deleted during exec(), so both the test and
    // the delete below hold in either case.
    QPointer<MainMenu> menu = new MainMenu(nullptr);
    // Connected before exec(), because the signals are emitted from inside the modal loop.
    if (connectShelf != nullptr) {
        connectShelf(menu, receiver);
    }
    // The modal loop runs inside the caller, so the busy mark and the stopped timer of a key
    // handler such as keyPressEvent are undone before it starts.
    SlotpressBusy = 0;
    setMenuFlag = 2;
    MainTimer::startMainTimer();
    const int result = menu->exec();
    if (SdCardChangedFlag == 1) {
        // The frame has closed the menu and destroyed the screen: release
        // the menu once control is back in the event loop.
        if (menu) {
            menu->deleteLater();
        }
        // Differs from the dialog's own results 0 and 1, so the caller can tell that its screen is
        // gone.
        return -1;
    }
    // Runs the destructor, which sets UiFreshMode back to 0.
    delete menu.data();
    setMenuFlag = 0;
    return result;
}
