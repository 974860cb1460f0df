#ifndef READINGBOOKMARKS_H
#define READINGBOOKMARKS_H

#include <QString>

// The reading window's side of the bookmarks: whether a bookmark file of
// the book's folder marks a page, reloading the open book's bookmark arrays
// from the bookmark records, the dictionary panel's text, and the jumps of
// the bookmark screen opened over the window.

// Whether a bookmark file in folder marks page of the book fileName: a
// "*.bmk" file of the book's key (its base name, as the bookmark records
// name it) whose third line ends in the field page. False when the folder
// cannot be read; opened tells which.
bool readingBookmarkFileMarksPage(const QString &folder, const QString &fileName, int page,
                                  bool &opened);

// Refills the bookmark arrays of the open book (OpenBookPath, OpenEbookType)
// from its bookmark records; with no record the arrays keep what they hold.
void reloadOpenBookBookmarks();
// Adds one bookmark of the open book, its position text as the bookmark's
// file holds it, to the bookmark arrays, as reloading them from the records
// would once the bookmark is entered there.
void noteOpenBookBookmark(const QString &positionText);

// The dictionary panel's text: the word when the look-up found nothing,
// the entry up to 126 characters, else its first 120 and "......".
QString readingDictionaryText(const QString &word, const QString &entry);

// The bookmark screen over the reading window: moves the open book to the
// bookmark of the position and zoom texts, and reloads the bookmarks when
// that screen is left.
void openBookAtBookmark(const QString &positionText, const QString &zoomText);
void refreshOpenBookBookmarks();

#endif // READINGBOOKMARKS_H
