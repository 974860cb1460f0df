#ifndef READINGPLACEKEEPER_H
#define READINGPLACEKEEPER_H

#include <string>

#include "ReadingPosition.h"

// Where an engine book is read: the page shown, its start and the place in
// the jump history, as the book's opening reads them from the books
// database (the Files row's page, the state's position and stack index),
// with the layout settings of its Files row that the page number belongs
// to (a page of another font size is another place).
//
// A book of the page view (DjVu, the kit's PDF and ePub) has no reading
// state of the engine: its Files row alone, found by its id, keeps the
// page and the zoom step and, for the kit's books, the reflow
// (perpagesize) and the location the kit opens at (fontname), as leaving
// the book stores them.
struct ReadingPlace {
    std::string booksDatabase; // books.db, state.db attached beside it
    std::string stateDatabase;
    int bookId = 0;
    int page = 0;
    ReadingPosition position;
    int stackIndex = 0;
    int perPageSize = 0;
    int zoomIndex = 0;    // none written when 0
    std::string fontName; // none written when empty
    int leftMargin = 0;
    int autoHyphenation = 0;
    int bold = 0;
    int italic = 0;
    int fileId = 0;            // a page-view book's row; 0 for an engine book
    bool pageSizeKept = false; // a page-view book's perpagesize is written

    bool samePlace(const ReadingPlace &other) const {
        return bookId == other.bookId && fileId == other.fileId &&
               pageSizeKept == other.pageSizeKept && page == other.page &&
               position == other.position && stackIndex == other.stackIndex &&
               perPageSize == other.perPageSize && zoomIndex == other.zoomIndex &&
               fontName == other.fontName && leftMargin == other.leftMargin &&
               autoHyphenation == other.autoHyphenation && bold == other.bold &&
               italic == other.italic && booksDatabase == other.booksDatabase &&
               stateDatabase == other.stateDatabase;
    }
};

// Keeps the place of the book read on the storage while it is read, so that
// a crash, a flat battery or a reset loses no page: the place is written
// into the books database by a thread of its own, over a connection of its
// own, in one transaction that SQLite syncs before it ends. A write waits
// on the storage and on the database's other writers; a page turn on the
// GUI thread must not.
class ReadingPlaceKeeper {
public:
    // Hands the place to the keeper's thread and returns at once; a place
    // handed before and not yet written is dropped for it.
    static void keep(const ReadingPlace &place);
    // Drops the place not yet written and waits for a write under way to
    // end: what the caller writes next is the last word, never overwritten
    // by an older place.
    static void settle();
};

#endif // READINGPLACEKEEPER_H
