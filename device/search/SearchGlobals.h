#ifndef SEARCHGLOBALS_H
#define SEARCHGLOBALS_H

#include <QString>

#include <cstdint>

#include "ScreenOpeners.h"

class BookSearch;

// The file search's shared state, plain globals of the GUI thread
// (SearchClosedFlag, which the opener reads, is the frame's).
extern BookSearch *BookSearchPtr; // the one search dialog, or null
extern int SdDetectAtOpen;        // the card-detect state when the dialog was made
extern int OpeningMarkRow;        // row of the opened book's or picture's marker
extern int FileBrowserStorage;    // 1 the browser shows the card, 0 the flash

// What the search opens its results with: the reading window, the music
// player, the picture view, the bookmark detail screen and the store
// package handler. The frame installs them; while none is installed a
// chosen result only closes the dialog.
class SearchResultOpener {
public:
    virtual ~SearchResultOpener() = default;
    virtual void openEbook(const QString &folder, const QString &fileName) = 0;
    virtual void setMusicName(const QString &folder, const QString &fileName) = 0;
    virtual void openPhotoView(const QString &path) = 0;
    virtual void openBookMarkDescription(int kind, const QString &path) = 0;
    virtual void openPackage(const QString &fileName, const QString &folder) = 0;
};
extern SearchResultOpener *searchResultOpener;

// The media kind of a file by its lower-cased extension: "Books:",
// "Pictures:", "Music:", "Booksmarks:", "VQ Book Store:" or empty.
QString categoryOfFile(const QString &path);

#endif // SEARCHGLOBALS_H
