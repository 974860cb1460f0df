#ifndef EBOOKAPIHANDLE_H
#define EBOOKAPIHANDLE_H

#include <QString>
#include <QStringList>

// What the menu's entries ask of the list screens and the frame: switch the
// screen below into a selection mode, turn its page, make a folder, or open
// another screen over it. The frame installs its implementation (which also
// wires the opened screen to the main window); while none is installed the
// entries only close the menu.
class EbookApiHandle {
public:
    virtual ~EbookApiHandle() = default;

    virtual void fileBrowserCut() = 0;
    virtual void fileBrowserCopy() = 0;
    virtual void fileExplorerPaste() = 0;
    virtual void fileBrowserSelectForDelete() = 0;
    virtual void fileBrowserSelectForFavourite() = 0;
    virtual void bookMarksSelectForDelete() = 0;
    virtual void bookMarkDescriptionSelectForDelete() = 0;
    virtual void favouriteFileSelectForDelete() = 0;
    virtual void recentFileSelectForDelete() = 0;
    virtual void bookShelfSelectForFavourite() = 0;
    virtual void newspaperShelfSelectForFavourite() = 0;
    virtual void photoExplorerSelectForFavourite() = 0;
    virtual void musicPlaylistSelectForFavourite() = 0;
    virtual void recentFileSelectForFavourite() = 0;

    // Makes the folder in the file browser's current folder (the name in
    // byte form) and redraws the browser.
    virtual void fileBrowserNewFolder(const QString &name) = 0;

    virtual void fileBrowserGotoPage(int page) = 0;
    virtual void musicPlaylistGotoPage(int page) = 0;
    virtual void bookMarksGotoPage(int page) = 0;
    virtual void photoExplorerGotoPage(int page) = 0;
    virtual void favouriteFileGotoPage(int page) = 0;
    virtual void recentFileGotoPage(int page) = 0;
    virtual void bookShelfGotoPage(int page) = 0;
    virtual void newspaperShelfGotoPage(int page) = 0;

    virtual void openFavouriteFile() = 0;
    virtual void openMusicPlaylist() = 0;
    virtual void openBookMarks() = 0;
    virtual void openViewImage(int page) = 0;
    virtual void closePhotoExplorer() = 0;
    // The page the picture list shows, 1-based.
    virtual int photoExplorerPage() = 0;
    virtual void openSearchMenu() = 0;
    // The bookmarks of the book on the bookmark detail screen whose note
    // holds text: its path and the bookmark's page appended, a pair each.
    virtual void searchBookmarkNotes(const QString &text, QStringList &paths,
                                     QStringList &pages) = 0;
};

// The frame's implementation, or null.
extern EbookApiHandle *ebookApiHandle;

#endif // EBOOKAPIHANDLE_H
