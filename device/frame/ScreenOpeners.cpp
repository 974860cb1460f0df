/*
 * Makes a screen for a status number, keeps it in a global pointer and lets the status stack
 * remember what it covers. The usual path is pushScreenStatusOnly, then ebookApiReplace, which
 * deletes the old object, takes a new one from makeScreen and shows it. Values for the new screen
 * travel through static fields and globals, so they have to be written before makeScreen runs.
 * BOOKSTACK picks the shelf (0) or the list (1) object, and openers, refreshers and
 * screenPointerFor must read it alike.
 */
#include "ScreenOpeners.h"

#include <QWidget>

#include "BoardControl.h"
#include "BookMarkInfoHandle.h"
#include "DeviceControl.h"
#include "EinkGlobals.h"
#include "FileInfoRecord.h"
#include "KXQtPictureReader.h"
#include "MainTimer.h"
#include "MainWindow.h"
#include "MessageDialog.h"
#include "MusicStop.h"
#include "ScreenStatus.h"
#include "StandInScreen.h"
#include "SystemStatusInfo.h"

QWidget *BookMarksWidget = nullptr;
QWidget *BookMarkDescriptionWidget = nullptr;
QWidget *FavouriteFileWidget = nullptr;
QWidget *RecentFileWidget = nullptr;
QWidget *PlaylistStandInWidget = nullptr;
QWidget *MusicPlayerWidget = nullptr;
QWidget *BookShelfWidget = nullptr;
QWidget *BookListWidget = nullptr;
QWidget *NewspaperShelfWidget = nullptr;
QWidget *NewspaperListWidget = nullptr;
QWidget *QuilloTownWidget = nullptr;
QWidget *PhotoExplorerWidget = nullptr;
QWidget *ViewImageWidget = nullptr;
QWidget *PhotoViewWidget = nullptr;
QWidget *MemorySelectWidget = nullptr;
QWidget *FileBrowserWidget = nullptr;
QWidget *mysetting = nullptr;
QWidget *MyAboutWidget = nullptr;
QWidget *BookSearchWidget = nullptr;
QWidget *DictionaryWidget = nullptr;
QWidget *InputMenuWidget = nullptr;

int32_t BOOKSTACK = 0;
int32_t BookMarksListMode = 0;
int32_t PhotoViewPending = 0;
uint8_t SearchClosedFlag = 0;
int32_t SearchSdCardState = 0;
int32_t PlayerTrackIndex = -1;
QString StorePageUrl = QStringLiteral("http://127.0.0.1/articlelist.html");

ScreenOpeners screenOpeners;
std::map<int, ScreenOpeners::ScreenFactory> ScreenOpeners::screenFactories;
QString ScreenOpeners::PhotoViewPath;
int ScreenOpeners::PhotoViewIndex = 0;
int ScreenOpeners::ViewImagePage = 1;
int ScreenOpeners::BookMarkDescriptionMode = 1;
QString ScreenOpeners::BookMarkDescriptionPath;
std::function<bool(const QString &path)> ScreenOpeners::pictureOpenable;

namespace {

QWidget *ebookApiNullScreen = nullptr;

// Replaces the kind's object by a new screen of the status and shows it.
void ebookApiReplace(QWidget *&pointer, int status, bool fullScreen = true) {
    // Deleting null does nothing, so a first open takes the same path. The pointer is cleared
    // before makeScreen because a factory may read these globals and would otherwise find a
    // deleted widget.
    delete pointer;
    pointer = nullptr;
    QWidget *screen = ScreenOpeners::makeScreen(status);
    pointer = screen;
    if (fullScreen) {
        screen->setGeometry(0, 0, 600, 800);
    }
    screen->show();
    screen->activateWindow();
}

// The push comes first, while SystemCurStatusFlag still holds the covered screen's value; building
// the new screen may change it.
void ebookApiStandardOpen(QWidget *&pointer, int status) {
    pushScreenStatusOnly();
    ebookApiReplace(pointer, status);
}

// The stale-entry removal of the favourites and the playlist.
void ebookApiDropStale(QWidget *pointer, int status) {
    if (pointer == nullptr) {
        return;
    }
    // Relies on the caller's push. With 0, 10, 20 saved at depth 3, reopening status 10 moves 20
    // down to slot 1, and the pop lowers the depth to 2, so 0 and 20 stay saved. The pop also
    // loads SystemCurStatusFlag from slot 2, a passing value until the new screen sets its own.
    if (ScreenOpeners::removeStaleStatus(status)) {
        popScreenStatus();
        pointer->close();
    }
}

} // namespace

QString ScreenOpeners::screenTitle(int status) {
    switch (status) {
    case 1:
        return QStringLiteral("Books");
    case 2:
        return QStringLiteral("Bookmarks");
    case 3:
        return QStringLiteral("Bookmark");
    case 4:
        return QStringLiteral("File Explorer");
    case 6:
        return QStringLiteral("Newspapers");
    case 7:
        return QStringLiteral("Music Player");
    case 8:
        return QStringLiteral("Photos");
    case 9:
        return QStringLiteral("Recent");
    case 10:
        return QStringLiteral("Favorites");
    case 12:
        return QStringLiteral("Music");
    case 15:
        return QStringLiteral("Settings");
    case 16:
        return QStringLiteral("Search");
    case 18:
        return QStringLiteral("Photo");
    case 19:
        return QStringLiteral("Thumbnails");
    case 21:
        return QStringLiteral("About");
    case 23:
        return QStringLiteral("Newspaperstore");
    case 24:
        return QStringLiteral("Bookstore");
    case 26:
        return QStringLiteral("TesmoorTown");
    case 27:
        return QStringLiteral("Finance store");
    case 28:
        return QStringLiteral("Life store");
    case 29:
        return QStringLiteral("FinanceEconomics");
    case 30:
        return QStringLiteral("MyLife");
    default:
        return QStringLiteral("Screen %1").arg(status);
    }
}

QWidget *ScreenOpeners::makeScreen(int status) {
    const auto found = screenFactories.find(status);
    if (found != screenFactories.end() && found->second) {
        if (QWidget *screen = found->second(status)) {
            return screen;
        }
    }
    return new StandInScreen(status, screenTitle(status));
}

// Returns a reference to the global itself, so that a caller can close the object and also clear
// the pointer.
QWidget *&ScreenOpeners::screenPointerFor(int status) {
    // A caller may have written through this shared placeholder, so it is emptied before each
    // lookup.
    ebookApiNullScreen = nullptr;
    switch (status) {
    case 1:
        return BOOKSTACK == 0 ? BookShelfWidget
                              : (BOOKSTACK == 1 ? BookListWidget : ebookApiNullScreen);
    case 2:
        return BookMarksWidget;
    case 3:
        return BookMarkDescriptionWidget;
    case 4:
        return MemorySelectWidget;
    case 5:
        return FileBrowserWidget;
    case 6:
    case 29:
    case 30:
        return BOOKSTACK == 0 ? NewspaperShelfWidget
                              : (BOOKSTACK == 1 ? NewspaperListWidget : ebookApiNullScreen);
    case 7:
        return MusicPlayerWidget;
    case 8:
        return PhotoExplorerWidget;
    case 9:
        return RecentFileWidget;
    case 10:
        return FavouriteFileWidget;
    case 12:
        return PlaylistStandInWidget;
    case 15:
        return mysetting;
    case 16:
        return BookSearchWidget;
    case 18:
        return PhotoViewWidget;
    case 19:
        return ViewImageWidget;
    case 21:
        return MyAboutWidget;
    case 22:
        return InputMenuWidget;
    case 26:
        return QuilloTownWidget;
    default:
        return ebookApiNullScreen;
    }
}

// Shifts the saved values but leaves SystemMenuStep alone, so a caller that gets true has to pop
// once to bring the depth back in line.
bool ScreenOpeners::removeStaleStatus(int status) {
    // A full stack has depth 11 but its last slot is 10; the limit keeps the read of slot k + 1
    // inside the array.
    const int top = SystemMenuStep < ScreenStatusDepth ? SystemMenuStep : ScreenStatusDepth - 1;
    for (int slot = top; slot >= 1; --slot) {
        if (SystemUpStatusFlag[slot] == status) {
            for (int k = slot; k < top; ++k) {
                SystemUpStatusFlag[k] = SystemUpStatusFlag[k + 1];
            }
            return true;
        }
    }
    return false;
}

void ScreenOpeners::openBookMarks() {
    ebookApiStandardOpen(BookMarksWidget, 2);
}

// Mode and path are stored before the open, because the screen is made inside it and its factory
// receives only the status.
void ScreenOpeners::openBookMarkDescription(int mode, const QString &bookPath) {
    BookMarkDescriptionMode = mode;
    BookMarkDescriptionPath = bookPath;
    ebookApiStandardOpen(BookMarkDescriptionWidget, 3);
}

// The push has to precede ebookApiDropStale, whose pop takes one level back. When no old entry is
// found, the push simply stands.
void ScreenOpeners::openFavouriteFile() {
    pushScreenStatusOnly();
    ebookApiDropStale(FavouriteFileWidget, 10);
    ebookApiReplace(FavouriteFileWidget, 10);
}

void ScreenOpeners::openMusicPlaylist() {
    pushScreenStatusOnly();
    ebookApiDropStale(PlaylistStandInWidget, 12);
    ebookApiReplace(PlaylistStandInWidget, 12);
}

void ScreenOpeners::openMusicPlayer() {
    pushScreenStatusOnly();
    ebookApiReplace(MusicPlayerWidget, 7, false);
}

void ScreenOpeners::openBookShelf() {
    pushScreenStatusOnly();
    SystemCurStatusFlag = 1;
    if (BOOKSTACK == 0) {
        ebookApiReplace(BookShelfWidget, 1);
    } else if (BOOKSTACK == 1) {
        ebookApiReplace(BookListWidget, 1, false);
    }
}

void ScreenOpeners::openQuilloTown() {
    ebookApiStandardOpen(QuilloTownWidget, 26);
}

void ScreenOpeners::openNewspaperShelf() {
    const int status = SystemCurStatusFlag;
    if (BOOKSTACK == 0) {
        ebookApiReplace(NewspaperShelfWidget, status);
    } else if (BOOKSTACK == 1) {
        ebookApiReplace(NewspaperListWidget, status, false);
    }
}

void ScreenOpeners::openPhotoExplorer() {
    ebookApiStandardOpen(PhotoExplorerWidget, 8);
}

void ScreenOpeners::openViewImage(int startPage) {
    ViewImagePage = startPage;
    ebookApiStandardOpen(ViewImageWidget, 19);
}

// The check runs before anything is pushed or replaced, so a refusal leaves the status stack and
// the previous photo view as they were. Both ways out set the PVI mode to 1 again.
bool ScreenOpeners::openPhotoView(const QString &picturePath, int index) {
    BoardControl::setPviMode(0);
    bool openable = false;
    if (pictureOpenable) {
        openable = pictureOpenable(picturePath);
    } else {
        const QSize size = KXQtPictureReader(picturePath).storedSize();
        // Both limits are inclusive and both must hold: 2492 by 1844 passes, 2493 by 100 is
        // refused.
        openable = size.width() <= MaximumPictureWidth && size.height() <= MaximumPictureHeight;
    }
    if (!openable) {
        MessageDialog refusal(nullptr, 16);
        refusal.exec();
        BoardControl::setPviMode(1);
        return false;
    }
    BoardControl::setPviMode(1);
    pushScreenStatusOnly();
    PhotoViewPending = 1;
    PhotoViewPath = picturePath;
    PhotoViewIndex = index;
    ebookApiReplace(PhotoViewWidget, 18, false);
    return true;
}

void ScreenOpeners::openRecentFile() {
    ebookApiStandardOpen(RecentFileWidget, 9);
}

void ScreenOpeners::openMemorySelect() {
    ebookApiStandardOpen(MemorySelectWidget, 4);
}

void ScreenOpeners::openSettings() {
    ebookApiStandardOpen(mysetting, 15);
}

void ScreenOpeners::openInputDictionary() {
    delete DictionaryWidget;
    DictionaryWidget = makeScreen(25);
    DictionaryWidget->setGeometry(75, 131, 450, 536);
    DictionaryWidget->show();
}

void ScreenOpeners::openSearchMenu() {
    pushScreenStatusOnly();
    SearchClosedFlag = 0;
    delete BookSearchWidget;
    BookSearchWidget = nullptr;
    SearchSdCardState = BoardControl::state(DeviceControl::SdDetect, 0);
    QWidget *search = makeScreen(16);
    // Takes back the push made above once the search is built, so the covered screen's status is
    // current again before the search is shown.
    popScreenStatus();
    BookSearchWidget = search;
    // The search has already ended itself, so its pointer is dropped without a delete or a show.
    if (SearchClosedFlag == 1) {
        BookSearchWidget = nullptr;
    }
    if (BookSearchWidget == nullptr) {
        return;
    }
    BookSearchWidget->setGeometry(75, 131, 450, 536);
    // The card state was read before the search was built. If a card went in or out meanwhile, the
    // search is discarded unshown and the main timer is started.
    if (BoardControl::state(DeviceControl::SdDetect, 0) == SearchSdCardState) {
        BookSearchWidget->show();
        return;
    }
    closeBookSearch();
    setMenuFlag = 0;
    UiNeedDelayFresh = 1;
    UiFreshMode = 0;
    SlotpressBusy = 0;
    MainTimer::startMainTimer();
}

// deleteLater keeps the object alive until control is back in the event loop, so the search can
// call this from its own handlers. Clearing the pointer at once makes a second call harmless and
// keeps openSearchMenu from deleting the object again.
void ScreenOpeners::closeBookSearch() {
    if (BookSearchWidget == nullptr) {
        return;
    }
    BookSearchWidget->close();
    BookSearchWidget->deleteLater();
    BookSearchWidget = nullptr;
}

bool ScreenOpeners::showBookmarksOfOpenBook(const QString &bookPath) {
    BookMarksListMode = 0;
    FileInfoRecord first;
    // Section -1 is the text after the last slash, so /books/a.epub gives a.epub, which baseName
    // turns into the lookup key.
    const QString key = FileInfoRecord::baseName(bookPath.section(QLatin1Char('/'), -1));
    if (bookMarkInfoHandle.findBookmarksOfBook(first, key) == 1) {
        openBookMarkDescription(2, bookPath);
        return true;
    }
    auto *message = new MessageDialog(nullptr, 18);
    message->exec();
    message->hide();
    message->deleteLater();
    return false;
}

namespace {
// The re-show of a list screen.
void ebookApiReshow(QWidget *screen) {
    if (screen == nullptr) {
        return;
    }
    // Called by name because QWidget declares no update_slot. The direct connection finishes the
    // update before the screen is shown; if the screen has no such slot, the call fails and the
    // show still follows.
    QMetaObject::invokeMethod(screen, "update_slot", Qt::DirectConnection, Q_ARG(int, 0));
    screen->show();
}
} // namespace

void ScreenOpeners::refreshBookShelf() {
    ebookApiReshow(BOOKSTACK == 0 ? BookShelfWidget : (BOOKSTACK == 1 ? BookListWidget : nullptr));
}

void ScreenOpeners::refreshBookMarks() {
    ebookApiReshow(BookMarksWidget);
}

void ScreenOpeners::refreshBookMarkDescription() {
    ebookApiReshow(BookMarkDescriptionWidget);
}

void ScreenOpeners::refreshFileBrowser() {
    ebookApiReshow(FileBrowserWidget);
}

void ScreenOpeners::refreshNewspaperShelf() {
    ebookApiReshow(BOOKSTACK == 0 ? NewspaperShelfWidget
                                  : (BOOKSTACK == 1 ? NewspaperListWidget : nullptr));
}

void ScreenOpeners::refreshPhotoExplorer() {
    ebookApiReshow(PhotoExplorerWidget);
}

void ScreenOpeners::refreshRecentFile() {
    ebookApiReshow(RecentFileWidget);
}

void ScreenOpeners::refreshFavouriteFile() {
    ebookApiReshow(FavouriteFileWidget);
}

// The player is stopped before the codec goes off, so playback does not run on against a codec
// that is off.
void ScreenOpeners::stopMusicForWifi() {
    stopMusicPlayer();
    BoardControl::soundCodecOff();
}
