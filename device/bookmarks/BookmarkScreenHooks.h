#ifndef BOOKMARKSCREENHOOKS_H
#define BOOKMARKSCREENHOOKS_H

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

class QWidget;

// What the reading engine tells the detail screen about a book file.
struct BookmarkBookInfo {
    // The book's row in the cover database, 0 when no cover is stored.
    int coverId = 0;
    // The author line, one character a byte of its UTF-8 text.
    QString authors;
    qint64 size = 0;
};

// What the bookmark screens need of the frame and the reading window. The
// defaults (set by bookmarkScreenHooks() on first use) call the frame's
// openers and the reading bridge; the program's wiring and the tests
// replace any of them.
struct BookmarkScreenHooks {
    // Opens the bookmark detail screen (status 3) over the screen in front:
    // enterFrom 1 from the bookmarks list, 2 from the reading window; path is
    // the book's path (its base name is the book's key).
    std::function<void(int enterFrom, const QString &bookPath)> openBookMarkDescription;
    // Pops the status stack and hides the bookmarks screen (key 11).
    std::function<void()> closeBookMarks;
    // Pops the status stack and closes the detail screen; the bookmarks list
    // below, when it lists books with bookmarks, reloads itself.
    std::function<void()> returnToBookMarks;
    // Opens a book (folder with a trailing "/") in the reading window over
    // the screen in front, at the position of a bookmark when pages is set.
    std::function<void(const QString &folder, const QString &fileName, const QString &pages,
                       const QString &zoomSize, const QString &description)>
        openEbook;
    // Moves the book open in the reading window to a bookmark's position.
    std::function<void(const QString &pages, const QString &zoomSize)> openBookAtBookmark;
    // Makes the reading window read the open book's bookmarks again.
    std::function<void()> refreshBookmarks;
    // The cover id, authors and size of a book file (by default only the
    // size, until the reading engine is installed).
    std::function<void(const QString &path, BookmarkBookInfo &info)> getShelfBookInfo;
    // Opens a store package (name, folder with a trailing "/").
    std::function<void(QWidget *parent, const QString &fileName, const QString &folder)>
        openPackage;
    // Runs the pop-up main menu of a kind modally; -1 when a card change
    // closed every screen meanwhile.
    std::function<int(int menuKind)> runMainMenu;
};

// The hooks of the bookmark screens (made with the defaults on first use).
BookmarkScreenHooks &bookmarkScreenHooks();

// Registers the screens' pictures before their first use.
void useBookmarkPictures();

// The frame's menu actions on the bookmark screens in front (nothing when
// the screen does not exist): the delete selection, and a page of the list.
void bookMarksSelectForDelete();
void bookMarksGotoPage(int page);
void bookMarkDescriptionSelectForDelete();
void searchBookmarkNotes(const QString &text, QStringList &paths, QStringList &pages);

// Fills the frame's screen factories for the bookmarks list (status 2) and
// the bookmark detail screen (status 3). The program calls it once.
void installBookmarkScreens();

#endif // BOOKMARKSCREENHOOKS_H
