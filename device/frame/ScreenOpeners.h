#ifndef SCREENOPENERS_H
#define SCREENOPENERS_H

#include <QString>

#include <cstdint>
#include <functional>
#include <map>

class QWidget;

// The one pointer of each kind of screen: null while none exists, replaced
// (the old object deleted) by the next opener of its kind, emptied by the
// return to the home screen.
extern QWidget *BookMarksWidget;
extern QWidget *BookMarkDescriptionWidget;
extern QWidget *FavouriteFileWidget;
extern QWidget *RecentFileWidget;
// The openers' playlist until they make the music screen's own (whose
// pointer is MusicPlaylistWidget).
extern QWidget *PlaylistStandInWidget;
extern QWidget *MusicPlayerWidget;
extern QWidget *BookShelfWidget;
extern QWidget *BookListWidget;
extern QWidget *NewspaperShelfWidget;
extern QWidget *NewspaperListWidget;
extern QWidget *QuilloTownWidget;
extern QWidget *PhotoExplorerWidget;
extern QWidget *ViewImageWidget;
extern QWidget *PhotoViewWidget;
extern QWidget *MemorySelectWidget;
extern QWidget *FileBrowserWidget;
extern QWidget *mysetting;
extern QWidget *MyAboutWidget;
extern QWidget *BookSearchWidget;
extern QWidget *DictionaryWidget;
extern QWidget *InputMenuWidget;

extern int32_t BOOKSTACK;
// What the bookmarks screen lists: 0 books, 1 by author, 2 by series (the
// main menu's author and series entries set it before they open it).
extern int32_t BookMarksListMode;
extern int32_t PhotoViewPending;
// 1 when the search ended its own screen while it was being made.
extern uint8_t SearchClosedFlag;
extern int32_t SearchSdCardState;
extern int32_t PlayerTrackIndex;
extern QString StorePageUrl;

// Opens every device screen: pushes the status of the screen in front,
// replaces the kind's one object by a new full-screen top-level screen and
// shows it; the new screen sets its own status. Screens not built yet are
// stand-ins (StandInScreen) that close on key 11; a screen's own code
// replaces its stand-in through screenFactories.
class ScreenOpeners {
public:
    void openBookMarks();
    void openBookMarkDescription(int mode, const QString &bookPath);
    void openFavouriteFile();
    void openMusicPlaylist();
    void openMusicPlayer();
    void openBookShelf();
    void openQuilloTown();
    void openNewspaperShelf();
    void openPhotoExplorer();
    void openViewImage(int startPage);
    // Refuses (message kind 16) a picture wider than 2492 or higher than
    // 1844 pixels; false then.
    bool openPhotoView(const QString &picturePath, int index);
    void openRecentFile();
    void openMemorySelect();
    void openSettings();
    void openInputDictionary();
    void openSearchMenu();
    void closeBookSearch();
    void stopMusicForWifi();
    // The bookmarks of the book being read (the detail screen in mode 2),
    // or the "NO BOOKMARKS" message; true when the screen opened.
    bool showBookmarksOfOpenBook(const QString &bookPath);

    // Bring a list screen back to the front after the playlist closed over
    // it: its update_slot(0), then shown. Nothing when it does not exist.
    void refreshBookShelf();
    void refreshBookMarks();
    void refreshBookMarkDescription();
    void refreshFileBrowser();
    void refreshNewspaperShelf();
    void refreshPhotoExplorer();
    void refreshRecentFile();
    void refreshFavouriteFile();

    // Makes the screen of a status value (the stand-in when none is set).
    using ScreenFactory = std::function<QWidget *(int status)>;
    static std::map<int, ScreenFactory> screenFactories;
    static QWidget *makeScreen(int status);
    // The caption of a status's stand-in.
    static QString screenTitle(int status);

    // The screen object of a status value as the return to home closes it
    // (a null pointer's reference when the value has none).
    static QWidget *&screenPointerFor(int status);

    // Removes the newest saved entry equal to status above slot 0 (slots
    // above it move down); true when one was found.
    static bool removeStaleStatus(int status);

    int32_t PasteMode = 0;

    // What the picture openers hand to the screen they make: the picture of
    // the single view with its 1-based position (0: given by path), and the
    // first thumbnail page.
    static QString PhotoViewPath;
    static int PhotoViewIndex;
    static int ViewImagePage;
    // What the bookmark detail screen is opened with: 1 from the bookmarks
    // list, 2 from the reading window, and the book's path.
    static int BookMarkDescriptionMode;
    static QString BookMarkDescriptionPath;
    // Whether a picture may be opened (readable and within the limits, by
    // its stored size); the program installs the picture screens' check,
    // else the size alone is read here.
    static std::function<bool(const QString &path)> pictureOpenable;

    static constexpr int MaximumPictureWidth = 2492;
    static constexpr int MaximumPictureHeight = 1844;
};

extern ScreenOpeners screenOpeners;

#endif // SCREENOPENERS_H
