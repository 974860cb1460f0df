// The screens of the program: the openers' factories for the screens that
// exist (menu, settings, search, pictures, dictionary, music) and the hooks
// those screens need of the frame. The frame library knows none of them;
// the program links them and installs them here at start-up.

#include "QuilloScreens.h"

#include <QMetaObject>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "BoardControl.h"
#include "BookSearch.h"
#include "DeviceControl.h"
#include "DeviceFont.h"
#include "Dictionary.h"
#include "EbookApiHandle.h"
#include "Ebook_Function.h"
#include "FileInfoRecord.h"
#include "FileOpenInfoCategory.h"
#include "FileOpenInfoHandle.h"
#include "FrameStorageEvents.h"
#include "KitPasswordInput.h"
#include "LanguageSwitch.h"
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
#include "PhotoExplorer.h"
#include "PhotoView.h"
#include "PhotoViewLabel.h"
#include "PictureScreenHooks.h"
#include "QCustButton.h"
#include "ReadVQKInfoHandle.h"
#include "ScreenOpeners.h"
#include "ScreenStatus.h"
#include "SearchGlobals.h"
#include "SettingsFrameHooks.h"
#include "SettingsValues.h"
#include "StorePackageUnpacker.h"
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

// A list screen's pop-up menu of a kind; true when a card change closed
// everything meanwhile.
bool quilloScreensRunMenu(int kind, QWidget *screen) {
    const bool closedByCard =
        runListScreenMenu(kind, screen, quilloScreensCloseMenuWithScreen) == -1;
    if (closedByCard) {
        SdCardChangedFlag = 0;
        setMenuFlag = 0;
    }
    return closedByCard;
}

PhotoExplorer *quilloScreensPhotoExplorer() {
    return qobject_cast<PhotoExplorer *>(PhotoExplorerWidget);
}

// What the pop-up menu's entries do to the list screens. Those of screens
// still standing in (the file browser, bookmarks, favourites, recent books,
// shelves) are left to those screens' openers and do nothing yet.
class QuilloEbookApi : public EbookApiHandle {
public:
    void fileBrowserCut() override {}
    void fileBrowserCopy() override {}
    void fileExplorerPaste() override {}
    void fileBrowserSelectForDelete() override {}
    void fileBrowserSelectForFavourite() override {}
    void bookMarksSelectForDelete() override {}
    void bookMarkDescriptionSelectForDelete() override {}
    void favouriteFileSelectForDelete() override {}
    void recentFileSelectForDelete() override {}
    void bookShelfSelectForFavourite() override {}
    void newspaperShelfSelectForFavourite() override {}
    void photoExplorerSelectForFavourite() override {
        if (PhotoExplorer *explorer = quilloScreensPhotoExplorer()) {
            explorer->selectForFavourite();
        }
    }
    void musicPlaylistSelectForFavourite() override { ::musicPlaylistSelectForFavourite(); }
    void recentFileSelectForFavourite() override {}
    void fileBrowserNewFolder(const QString &) override {}
    void fileBrowserGotoPage(int) override {}
    void musicPlaylistGotoPage(int page) override { ::musicPlaylistGotoPage(page); }
    void bookMarksGotoPage(int) override {}
    void photoExplorerGotoPage(int page) override {
        if (PhotoExplorer *explorer = quilloScreensPhotoExplorer()) {
            explorer->gotoPage(page);
        }
    }
    void favouriteFileGotoPage(int) override {}
    void recentFileGotoPage(int) override {}
    void bookShelfGotoPage(int) override {}
    void newspaperShelfGotoPage(int) override {}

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
        ReadVQKInfoHandle handle;
        handle.openPackage(fileName, folder);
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
    hooks.closePhotoView = [] { quilloScreensHide(PhotoViewWidget); };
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
    hooks.stopMusic = [] {
        if (MusicPlayerPtr != nullptr) {
            MusicPlayerPtr->CStop();
        }
        screenOpeners.stopMusicForWifi();
        if (MusicPlayerWidget != nullptr) {
            MusicPlayerWidget->close();
        }
    };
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
    installKitPasswordInput();
    installStorePackageUnpacker();
    installStorePageWindow();
    installNetworkScreens();
}

void quilloFollowMusicPlayer() {
    if (MusicPlayerPtr != nullptr) {
        MusicPlayerPtr->updateInt();
    }
}
