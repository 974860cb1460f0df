// The screens of the program: the openers' factories for the screens that
// exist (menu, settings, search, pictures, dictionary, music, shelves,
// bookmarks, favourites, recent books, file explorer) and the hooks those
// screens need of the frame. The frame library knows none of them;
// the program links them and installs them here at start-up.

#include "QuilloScreens.h"

#include <QMetaObject>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "AutoDownloadServices.h"
#include "BoardControl.h"
#include "BookMarkDescription.h"
#include "BookSearch.h"
#include "BookmarkGlobals.h"
#include "BookmarkScreenHooks.h"
#include "DeviceControl.h"
#include "DeviceFont.h"
#include "DeviceRoot.h"
#include "Dictionary.h"
#include "EbookApiHandle.h"
#include "Ebook_Function.h"
#include "EngineStartup.h"
#include "FavouriteFile.h"
#include "FavouriteRecentHooks.h"
#include "FileBrowser.h"
#include "FileBrowserActions.h"
#include "FileInfoRecord.h"
#include "FileOpenInfoCategory.h"
#include "FileOpenInfoHandle.h"
#include "FileScreenHooks.h"
#include "FileScreens.h"
#include "Folivant.h"
#include "FrameStorageEvents.h"
#include "KXQtApplicationWindow.h"
#include "KitPasswordInput.h"
#include "LanguageSwitch.h"
#include "LibraryViewInstall.h"
#include "ListWindow.h"
#include "ListWindowHooks.h"
#include "MainMenu.h"
#include "MainTimer.h"
#include "MainWindow.h"
#include "MediaIndex.h"
#include "MenuGlobals.h"
#include "MessageDialog.h"
#include "MusicFrameHooks.h"
#include "MusicPlaylistShowlist.h"
#include "MyMusicPlayer.h"
#include "MySettings.h"
#include "NetworkScreens.h"
#include "OpenEbook.h"
#include "PhotoExplorer.h"
#include "PhotoView.h"
#include "PhotoViewLabel.h"
#include "PictureScreenHooks.h"
#include "QCustButton.h"
#include "ReadVQKInfoHandle.h"
#include "ReadingBookmarks.h"
#include "ReadingBridge.h"
#include "ReadingMenuHooks.h"
#include "ReadingWindowGlobals.h"
#include "RecentFile.h"
#include "ScreenOpeners.h"
#include "ScreenStatus.h"
#include "SearchGlobals.h"
#include "SettingsFrameHooks.h"
#include "SettingsValues.h"
#include "ShelfScreens.h"
#include "ShelfServices.h"
#include "StoreAutoDownloader.h"
#include "StorePackageUnpacker.h"
#include "StoreRequest.h"
#include "SystemStatusInfo.h"
#include "TemplatePageWindow.h"
#include "ViewImage.h"

namespace {

// Empties a frame pointer when the screen it holds is destroyed by its own
// code (a deferred deletion), so the frame never closes a deleted screen.
QWidget *quilloScreensTrack(QWidget *&pointer, QWidget *screen) {
    QObject::connect(screen, &QObject::destroyed, [&pointer, screen] {
        if (pointer == screen) {
            pointer = nullptr;
        }
    });
    return screen;
}

// The main window and the screen repaint each other on their update
// signals, as the home items' openers wire them.
void quilloScreensConnect(QWidget *screen) {
    if (screen == nullptr || MainWindowPtr == nullptr) {
        return;
    }
    if (screen->metaObject()->indexOfSignal("update_signal(int)") >= 0) {
        QObject::connect(screen, SIGNAL(update_signal(int)), MainWindowPtr, SLOT(update_slot(int)),
                         Qt::UniqueConnection);
    }
    if (screen->metaObject()->indexOfSlot("update_slot(int)") >= 0) {
        QObject::connect(MainWindowPtr, SIGNAL(update_signal(int)), screen, SLOT(update_slot(int)),
                         Qt::UniqueConnection);
    }
}

// After a screen closed itself: the screen of the status now in front
// takes the keys, or home when none is left.
void quilloScreensFrontAfterClose() {
    QWidget *front = SystemCurStatusFlag == HomeScreenStatus
                         ? nullptr
                         : ScreenOpeners::screenPointerFor(SystemCurStatusFlag);
    if (front != nullptr) {
        front->show();
        front->activateWindow();
        return;
    }
    if (SystemCurStatusFlag == HomeScreenStatus && MainWindowPtr != nullptr) {
        MainWindowPtr->MainWindowShow();
        MainWindowPtr->activateWindow();
    }
}

// Pops the status of a screen and hides it.
void quilloScreensHide(QWidget *screen) {
    popScreenStatus();
    UiFreshMode = 0;
    if (screen != nullptr) {
        screen->hide();
    }
    quilloScreensFrontAfterClose();
}

// When a card comes or goes while a list screen's menu is up, the frame
// returns home and destroys the screen under the menu: the menu then ends
// as closed by the card change, so that no key reaches a menu whose screen
// is gone.
void quilloScreensCloseMenuWithScreen(MainMenu *menu, QObject *screen) {
    if (screen == nullptr) {
        return;
    }
    QPointer<MainMenu> guarded(menu);
    QObject::connect(screen, &QObject::destroyed, menu, [guarded] {
        if (guarded) {
            SdCardChangedFlag = 1;
            guarded->reject();
        }
    });
}

// A list screen's pop-up menu of a kind: its modal result, or -1 when a
// card change closed everything meanwhile.
int quilloScreensMenuResult(int kind, QWidget *screen) {
    const int result = runListScreenMenu(kind, screen, quilloScreensCloseMenuWithScreen);
    if (result == -1) {
        SdCardChangedFlag = 0;
        setMenuFlag = 0;
    }
    return result;
}

// The same; true when a card change closed everything meanwhile.
bool quilloScreensRunMenu(int kind, QWidget *screen) {
    return quilloScreensMenuResult(kind, screen) == -1;
}

// The screen of the status in front (null at home).
QWidget *quilloScreensFront() {
    return SystemCurStatusFlag == HomeScreenStatus
               ? nullptr
               : ScreenOpeners::screenPointerFor(SystemCurStatusFlag);
}

// Stops the song, powers the codec off and closes the player (before files
// are pasted, or a storage is formatted or restored, while a song plays).
void quilloScreensStopMusic() {
    screenOpeners.stopMusicForWifi();
    if (MusicPlayerWidget != nullptr) {
        MusicPlayerWidget->close();
    }
}

PhotoExplorer *quilloScreensPhotoExplorer() {
    return qobject_cast<PhotoExplorer *>(PhotoExplorerWidget);
}

ListWindow *quilloScreensListWindow(QWidget *screen) {
    return qobject_cast<ListWindow *>(screen);
}

// What the pop-up menu's entries do to the list screens in front.
class QuilloEbookApi : public EbookApiHandle {
public:
    void fileBrowserCut() override { FileBrowserActions::cut(); }
    void fileBrowserCopy() override { FileBrowserActions::copy(); }
    void fileExplorerPaste() override { FileBrowserActions::paste(); }
    void fileBrowserSelectForDelete() override { FileBrowserActions::selectForDelete(); }
    void fileBrowserSelectForFavourite() override { FileBrowserActions::selectForFavourite(); }
    void bookMarksSelectForDelete() override { ::bookMarksSelectForDelete(); }
    void bookMarkDescriptionSelectForDelete() override { ::bookMarkDescriptionSelectForDelete(); }
    void favouriteFileSelectForDelete() override { FavouriteFile::selectForDelete(); }
    void recentFileSelectForDelete() override { RecentFile::selectForDelete(); }
    // The cover-tile shelves (BOOKSTACK 0) answer through the shelves'
    // helpers, the list shelves (BOOKSTACK 1) themselves.
    void bookShelfSelectForFavourite() override {
        if (!ShelfScreens::bookShelfSelectForFavourite()) {
            if (ListWindow *list = quilloScreensListWindow(BookListWidget)) {
                list->selectForFavourite();
            }
        }
    }
    void newspaperShelfSelectForFavourite() override {
        if (!ShelfScreens::newspaperShelfSelectForFavourite()) {
            if (ListWindow *list = quilloScreensListWindow(NewspaperListWidget)) {
                list->selectForFavourite();
            }
        }
    }
    void photoExplorerSelectForFavourite() override {
        if (PhotoExplorer *explorer = quilloScreensPhotoExplorer()) {
            explorer->selectForFavourite();
        }
    }
    void musicPlaylistSelectForFavourite() override { ::musicPlaylistSelectForFavourite(); }
    void recentFileSelectForFavourite() override { RecentFile::selectForFavourite(); }
    void fileBrowserNewFolder(const QString &name) override { FileBrowserActions::newFolder(name); }
    void fileBrowserGotoPage(int page) override { FileBrowserActions::gotoPage(page); }
    void musicPlaylistGotoPage(int page) override { ::musicPlaylistGotoPage(page); }
    void bookMarksGotoPage(int page) override { ::bookMarksGotoPage(page); }
    void photoExplorerGotoPage(int page) override {
        if (PhotoExplorer *explorer = quilloScreensPhotoExplorer()) {
            explorer->gotoPage(page);
        }
    }
    void favouriteFileGotoPage(int page) override { FavouriteFile::gotoPageOfWidget(page); }
    void recentFileGotoPage(int page) override { RecentFile::gotoPageOfWidget(page); }
    void bookShelfGotoPage(int page) override {
        if (!ShelfScreens::bookShelfGotoPage(page)) {
            if (ListWindow *list = quilloScreensListWindow(BookListWidget)) {
                list->gotoPage(page);
            }
        }
    }
    void newspaperShelfGotoPage(int page) override {
        if (!ShelfScreens::newspaperShelfGotoPage(page)) {
            if (ListWindow *list = quilloScreensListWindow(NewspaperListWidget)) {
                list->gotoPage(page);
            }
        }
    }

    void openFavouriteFile() override {
        screenOpeners.openFavouriteFile();
        quilloScreensConnect(FavouriteFileWidget);
    }
    void openMusicPlaylist() override {
        screenOpeners.openMusicPlaylist();
        quilloScreensConnect(PlaylistStandInWidget);
    }
    void openBookMarks() override {
        screenOpeners.openBookMarks();
        quilloScreensConnect(BookMarksWidget);
    }
    void openViewImage(int page) override {
        screenOpeners.openViewImage(page);
        quilloScreensConnect(ViewImageWidget);
    }
    void closePhotoExplorer() override { quilloScreensHide(PhotoExplorerWidget); }
    int photoExplorerPage() override {
        PhotoExplorer *explorer = quilloScreensPhotoExplorer();
        return explorer != nullptr ? explorer->page() : 1;
    }
    void openSearchMenu() override { screenOpeners.openSearchMenu(); }
    void searchBookmarkNotes(const QString &text, QStringList &paths, QStringList &pages) override {
        ::searchBookmarkNotes(text, paths, pages);
    }
};

// What a chosen search result opens.
class QuilloSearchOpener : public SearchResultOpener {
public:
    void openEbook(const QString &folder, const QString &fileName) override {
        if (Ebook_Function::hooks.openEbook) {
            Ebook_Function::hooks.openEbook(folder, fileName, MainWindowPtr);
        }
    }
    void setMusicName(const QString &folder, const QString &fileName) override {
        SetMusicName(folder, fileName);
    }
    void openPhotoView(const QString &path) override {
        if (screenOpeners.openPhotoView(path, 0)) {
            quilloScreensConnect(PhotoViewWidget);
        }
    }
    void openBookMarkDescription(int kind, const QString &path) override {
        screenOpeners.openBookMarkDescription(kind, path);
        quilloScreensConnect(BookMarkDescriptionWidget);
    }
    void openPackage(const QString &fileName, const QString &folder) override {
        // The package's page window calls back into its handler while it is
        // open: the handler stays a child of the search screen until it goes.
        QWidget *owner =
            BookSearchWidget != nullptr ? BookSearchWidget : static_cast<QWidget *>(MainWindowPtr);
        auto *handler = new ReadVQKInfoHandle(owner);
        handler->openPackage(fileName, folder);
    }
};

// The device state the picture screens read when they are made.
void quilloScreensPictureState() {
    PictureScreenHooks &hooks = pictureScreenHooks();
    hooks.musicPlaying = playing == 1;
    hooks.sdCardPresent = SdCardnotPluginFlag.load() != 1;
    hooks.batteryLevel = BatteryLevel < 0 ? 0 : (BatteryLevel > 5 ? 5 : BatteryLevel);
    hooks.bottomBar = systemStatusInfo.BottomBar == 1;
    hooks.listLayout = BOOKSTACK;
}

void quilloScreensInstallFactories() {
    auto &factories = ScreenOpeners::screenFactories;
    factories[15] = [](int) -> QWidget * { return new MySettings(nullptr); };
    factories[16] = [](int) -> QWidget * {
        auto *search = new BookSearch(nullptr);
        BookSearchPtr = search;
        return quilloScreensTrack(BookSearchWidget, search);
    };
    factories[8] = [](int) -> QWidget * {
        quilloScreensPictureState();
        return new PhotoExplorer(nullptr);
    };
    factories[19] = [](int) -> QWidget * {
        quilloScreensPictureState();
        return new ViewImage(nullptr, ScreenOpeners::ViewImagePage);
    };
    factories[18] = [](int) -> QWidget * {
        quilloScreensPictureState();
        return new PhotoView(nullptr, ScreenOpeners::PhotoViewPath, ScreenOpeners::PhotoViewIndex);
    };
    factories[25] = [](int) -> QWidget * { return new Dictionary(nullptr); };
    factories[12] = [](int) -> QWidget * {
        auto *playlist = new MusicPlaylistShowlist(nullptr);
        MusicPlaylistWidget = playlist;
        if (MusicPlayerPtr != nullptr) {
            QObject::connect(MusicPlayerPtr, &MyMusicPlayer::MusicChange, playlist,
                             &MusicPlaylistShowlist::slotUpdatePlayStatus);
        }
        return playlist;
    };
}

void quilloScreensInstallPictures() {
    usePictureIcons();
    ScreenOpeners::pictureOpenable = [](const QString &path) {
        return PhotoViewLabel::openable(path);
    };
    PictureScreenHooks &hooks = pictureScreenHooks();
    hooks.openPhotoView = [](const QString &path, int position) {
        if (screenOpeners.openPhotoView(path, position)) {
            quilloScreensConnect(PhotoViewWidget);
        }
    };
    hooks.closeViewImage = [] { quilloScreensHide(ViewImageWidget); };
    hooks.openPhotoExplorer = [] {
        screenOpeners.openPhotoExplorer();
        quilloScreensConnect(PhotoExplorerWidget);
    };
    // The file browser shows its pictures in the thumbnails' place (status
    // 19), the picture screens in their own.
    hooks.closePhotoView = [] {
        quilloScreensHide(qobject_cast<PhotoView *>(ViewImageWidget) != nullptr ? ViewImageWidget
                                                                                : PhotoViewWidget);
    };
    hooks.closePhotoExplorer = [] { quilloScreensHide(PhotoExplorerWidget); };
    hooks.runMainMenu = [](uint8_t state, uint8_t) {
        return quilloScreensRunMenu(state, PhotoExplorerWidget);
    };
    hooks.showMessage = [](int kind) {
        MessageDialog message(nullptr, kind);
        message.exec();
    };
}

// Repaints and shows the list screen the playlist was opened over.
bool quilloScreensReshow(int status) {
    switch (status) {
    case 1:
        screenOpeners.refreshBookShelf();
        break;
    case 2:
        screenOpeners.refreshBookMarks();
        break;
    case 3:
        screenOpeners.refreshBookMarkDescription();
        break;
    case 5:
        screenOpeners.refreshFileBrowser();
        break;
    case 6:
    case 29:
    case 30:
        screenOpeners.refreshNewspaperShelf();
        break;
    case 8:
        screenOpeners.refreshPhotoExplorer();
        break;
    case 9:
        screenOpeners.refreshRecentFile();
        break;
    case 10:
        screenOpeners.refreshFavouriteFile();
        break;
    default:
        return false;
    }
    QWidget *screen = ScreenOpeners::screenPointerFor(status);
    if (screen == nullptr) {
        return false;
    }
    screen->activateWindow();
    return true;
}

void quilloScreensInstallMusic() {
    MusicFrameHooks &hooks = musicFrameHooks();
    hooks.playing = [] { return int(playing); };
    hooks.setPlaying = [](int state) { playing = state; };
    hooks.cardRemovalHandled = [] { return SdCardnotPluginFlag.load() == 1; };
    hooks.soundCodecOn = [] { BoardControl::soundCodecOn(); };
    hooks.batteryLevel = [] { return BatteryLevel; };
    hooks.fontFamily = [] { return DefaultFontFamily; };
    hooks.makeButton = [](QWidget *parent) -> QPushButton * { return new QCustButton(parent); };
    hooks.setButtonText = [](QPushButton *button, const QString &text) {
        if (auto *custom = dynamic_cast<QCustButton *>(button)) {
            custom->setText(text);
        } else {
            button->setText(text);
        }
    };
    hooks.setButtonPicture = [](QPushButton *button, const QString &path) {
        button->setProperty("picture", path);
        if (auto *custom = dynamic_cast<QCustButton *>(button)) {
            custom->setPixmap(QPixmap(path));
        } else {
            button->setIcon(QPixmap(path));
        }
    };
    hooks.runMainMenu = [](int kind, int) { quilloScreensRunMenu(kind, PlaylistStandInWidget); };
    hooks.reshowScreen = quilloScreensReshow;
    hooks.returnStatus = [] { return MusicPlaylistReturnStatus; };
    hooks.setReturnStatus = [](int status) { MusicPlaylistReturnStatus = status; };
}

void quilloScreensInstallSettings() {
    installSettingsClock();
    installLanguage(systemStatusInfo.flag_lang);
    SettingsFrameHooks &hooks = settingsFrameHooks();
    hooks.board2416 = systemStatusInfo.Arm2416Flag != 0;
    hooks.musicState = [] { return int(playing); };
    hooks.stopMusic = quilloScreensStopMusic;
    hooks.rebuildMediaIndex = [] {
        MediaIndex::rebuild();
        fileOpenInfoHandle.readFileOpenInfoCounts(fileOpenInfoCategories);
    };
    hooks.batteryImage = [] {
        const char *const *set = BatteryImageSet.load();
        const int level = BatteryLevel < 0 ? 0 : (BatteryLevel > 5 ? 5 : BatteryLevel);
        return QString::fromLatin1(set != nullptr ? set[level] : batteryImages[level]);
    };
    hooks.cardPresent = [] { return SdCardnotPluginFlag.load() != 1; };
}

void quilloScreensInstallDictionary() {
    Dictionary::Hooks &hooks = Dictionary::hooks();
    hooks.sdCardRemoved = [] { return SdChangeFlag.load() == 1; };
    hooks.stoppedBySdCard = [] { setMenuFlag = 0; };
}

// The book shelves (cover tiles with BOOKSTACK 0, lists with BOOKSTACK 1)
// and the book-town screen.
void quilloScreensInstallShelves() {
    installShelfScreens();
    installListWindowScreens();
    shelfServices().runMainMenu = [](int kind) {
        return !quilloScreensRunMenu(kind, quilloScreensFront());
    };
}

// The bookmarks list and its detail screen, the favourites and the recent
// books.
void quilloScreensInstallBookmarks() {
    installBookmarkScreens();
    installFavouriteAndRecentScreens();
    // The detail screen is made with what its opener was handed.
    ScreenOpeners::screenFactories[BookMarkDescription::kStatus] = [](int) -> QWidget * {
        bookMarkDescriptionEnterFrom = ScreenOpeners::BookMarkDescriptionMode;
        bookMarkDescriptionBookPath = ScreenOpeners::BookMarkDescriptionPath;
        return new BookMarkDescription(bookMarkDescriptionEnterFrom, bookMarkDescriptionBookPath,
                                       nullptr);
    };
    BookmarkScreenHooks &bookmarks = bookmarkScreenHooks();
    // The list connects the detail screen to the main window itself.
    bookmarks.openBookMarkDescription = [](int enterFrom, const QString &bookPath) {
        screenOpeners.openBookMarkDescription(enterFrom, bookPath);
    };
    bookmarks.runMainMenu = [](int kind) {
        return quilloScreensMenuResult(kind, quilloScreensFront());
    };

    FavouriteRecentHooks &lists = favouriteRecentHooks();
    lists.setMusicName = [](const QString &folder, const QString &fileName) {
        SetMusicName(folder, fileName);
    };
    // The favourites mark the row being opened in HomeMarkPosition, where
    // the picture view puts its busy marker from its own row index.
    const std::function<bool(const QString &)> openPicture = lists.openPhotoView;
    lists.openPhotoView = [openPicture](const QString &path) {
        quilloScreensPictureState();
        pictureScreenHooks().openRowIndex = HomeMarkPosition;
        return openPicture ? openPicture(path) : false;
    };
}

// The storage choice and the file browser.
void quilloScreensInstallFiles() {
    FileScreenHooks &hooks = fileScreenHooks();
    hooks.playMusic = [](const QString &folder, const QString &fileName) {
        SetMusicName(folder, fileName);
    };
    hooks.openPackage = [](const QString &fileName, const QString &folder) {
        // The handler stays a child of the browser until the browser goes.
        auto *handler = new ReadVQKInfoHandle(FileBrowserWidget);
        handler->openPackage(fileName, folder);
    };
    hooks.runMainMenu = [](int kind, int) { quilloScreensRunMenu(kind, quilloScreensFront()); };
    hooks.closeMusicPlayer = quilloScreensStopMusic;
    installFileScreens();
}

// The host folder of a book's folder: the records name folders as the
// device does (below the mount points), below the device root on a desktop; a
// folder already below the root is kept.
QString quilloScreensHostFolder(const QString &folder) {
    const QString root = QString::fromStdString(DeviceRoot::root());
    if (root == QLatin1String("/") || folder.startsWith(root + QLatin1Char('/'))) {
        return folder;
    }
    return QString::fromStdString(DeviceRoot::map(folder.toStdString()));
}

// Opens a book in the reading window, at a position when one is given.
void quilloScreensOpenEbook(const QString &folder, const QString &fileName,
                            const QString &position = QString(), const QString &zoom = QString()) {
    // The lists mark the row being opened in HomeMarkPosition, where the
    // reading window puts its busy icon from its own row index.
    ListRowIndex = HomeMarkPosition;
    openEbook(quilloScreensHostFolder(folder), fileName, position, zoom);
}

// The reading window's answer for a book file of the shelves and the
// bookmark screens.
FolivantShelfInfo quilloScreensShelfBookInfo(const QString &path, int mode) {
    FolivantShelfInfo info;
    const QString folder = path.section(QLatin1Char('/'), 0, -2);
    ReadingBridge::getShelfBookInfo(quilloScreensHostFolder(folder) + QLatin1Char('/') +
                                        path.section(QLatin1Char('/'), -1),
                                    info, mode);
    return info;
}

// The reading window: opening books from every screen, the bookmark
// screens' jumps and reloads, the shelves' book information and the
// reading menus' playlist and bookmark list. The reading engine starts on
// the start-up loader's steps; the library trees and book dialogs then
// reach the reading application.
void quilloScreensInstallReadingWindow() {
    ReadingBridgeHooks &bridge = Ebook_Function::hooks;
    bridge.initReadingEngine = [] {
        initReadingEngine();
        installLibraryViewHooks();
    };
    bridge.openEbook = [](const QString &folder, const QString &fileName, QWidget *) {
        quilloScreensOpenEbook(folder, fileName);
    };

    BookmarkScreenHooks &bookmarks = bookmarkScreenHooks();
    bookmarks.openEbook = [](const QString &folder, const QString &fileName, const QString &pages,
                             const QString &zoomSize, const QString &) {
        quilloScreensOpenEbook(folder, fileName, pages, zoomSize);
    };
    bookmarks.openBookAtBookmark = [](const QString &pages, const QString &zoomSize) {
        openBookAtBookmark(pages, zoomSize);
    };
    bookmarks.refreshBookmarks = [] { refreshOpenBookBookmarks(); };
    // The detail list shows each book's author: a book whose file changed
    // is described again, as the face list does.
    bookmarks.getShelfBookInfo = [](const QString &path, BookmarkBookInfo &info) {
        const FolivantShelfInfo read = quilloScreensShelfBookInfo(path, 1);
        info.coverId = read.coverKey;
        // One character a byte of the UTF-8 text, as the records keep it.
        info.authors = QString::fromLatin1(read.author.c_str());
        info.size = read.fileSize;
    };

    listWindowHooks().getShelfBookInfo = [](const QString &path, ShelfBookInfo &info,
                                            int descriptionMode) {
        const FolivantShelfInfo read = quilloScreensShelfBookInfo(path, descriptionMode);
        info = ShelfBookInfo();
        info.bookId = read.coverKey;
        info.author = read.author.empty() ? QStringLiteral("Unknown Author")
                                          : QString::fromStdString(read.author);
        info.newInfo = read.changed;
        info.fileSize = int(read.fileSize);
    };
    shelfServices().openEbook = [](const QString &folder, const QString &fileName, QWidget *) {
        quilloScreensOpenEbook(folder, fileName);
    };
    fileScreenHooks().openEbook = [](const QString &folder, const QString &fileName) {
        quilloScreensOpenEbook(folder, fileName);
    };

    // A book left for the file browser it was opened from: the browser's
    // page is drawn again (the book's row is now marked as read).
    KXQtApplicationWindow::afterLeaving = [] {
        auto *browser = qobject_cast<FileBrowser *>(FileBrowserWidget);
        if (SystemCurStatusFlag == FileBrowser::kStatus && browser != nullptr) {
            browser->UpdateFileBrowserShow(browser->currentFolder(), browser->page());
        }
    };

    ReadingMenuHooks &menus = ReadingMenuHooks::installed();
    menus.openMusicPlaylist = [] {
        // The playlist's back returns to the book, whatever screen opened
        // a playlist before.
        MusicPlaylistReturnStatus = SystemCurStatusFlag;
        screenOpeners.openMusicPlaylist();
        quilloScreensConnect(PlaylistStandInWidget);
    };
    menus.showBookmarksOfOpenBook = [](const QString &bookPath) {
        if (screenOpeners.showBookmarksOfOpenBook(bookPath)) {
            quilloScreensConnect(BookMarkDescriptionWidget);
        }
    };
}

} // namespace

void quilloInstallScreens() {
    static QuilloEbookApi api;
    static QuilloSearchOpener opener;
    ebookApiHandle = &api;
    searchResultOpener = &opener;
    quilloScreensInstallFactories();
    quilloScreensInstallPictures();
    quilloScreensInstallMusic();
    quilloScreensInstallSettings();
    quilloScreensInstallDictionary();
    quilloScreensInstallShelves();
    quilloScreensInstallBookmarks();
    quilloScreensInstallFiles();
    quilloScreensInstallReadingWindow();
    installKitPasswordInput();
    installStorePackageUnpacker();
    installStorePageWindow();
    installNetworkScreens();
    // A scheduled download asks the store server of the settings, as the
    // network menu's store does.
    AutoDownloader::make = []() -> AutoDownloader * {
        StoreServerUrl = ServerBaseUrl;
        return new StoreAutoDownloader;
    };
}

void quilloFollowMusicPlayer() {
    if (MusicPlayerPtr != nullptr) {
        MusicPlayerPtr->updateInt();
    }
}
