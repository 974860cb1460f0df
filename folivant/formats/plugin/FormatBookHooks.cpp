/*
 * Passes the plug-ins' reads and writes of a book record to the functions installed by the
 * library. All calls go through the single table that installed() returns, and each one tests its
 * pointer first, so plug-ins need no checks of their own and work with a table that is partly or
 * wholly empty.
 */
#include "FormatBookHooks.h"

FormatBookHooks &FormatBookHooks::installed() {
    // Built at the first call, so it can be filled in from any point of start-up without depending
    // on the order of static initialisation.
    static FormatBookHooks hooks;
    return hooks;
}

std::string FormatBookHooks::encodingOf(const BookRecord *book) {
    const FormatBookHooks &hooks = installed();
    // A null book is allowed here, unlike in the other calls, because a model may have no record;
    // it reads as "".
    return book != nullptr && hooks.bookEncoding != nullptr ? hooks.bookEncoding(*book)
                                                            : std::string();
}

void FormatBookHooks::storeEncoding(BookRecord &book, const std::string &encoding) {
    if (installed().setBookEncoding != nullptr) {
        installed().setBookEncoding(book, encoding);
    }
}

void FormatBookHooks::storeLanguage(BookRecord &book, const std::string &language) {
    if (installed().setBookLanguage != nullptr) {
        installed().setBookLanguage(book, language);
    }
}

void FormatBookHooks::storeTitle(BookRecord &book, const std::string &title) {
    if (installed().setBookTitle != nullptr) {
        installed().setBookTitle(book, title);
    }
}

// Nothing is removed first: a caller that means to replace the authors calls clearAuthors() before
// the first storeAuthor().
void FormatBookHooks::storeAuthor(BookRecord &book, const std::string &displayName,
                                  const std::string &sortKey) {
    if (installed().addBookAuthor != nullptr) {
        installed().addBookAuthor(book, displayName, sortKey);
    }
}

std::string FormatBookHooks::titleOf(const BookRecord &book) {
    return installed().bookTitle != nullptr ? installed().bookTitle(book) : std::string();
}

bool FormatBookHooks::hasAuthors(const BookRecord &book) {
    // Without the hook the answer is false, the same as for a record with no authors.
    return installed().bookAuthorCount != nullptr && installed().bookAuthorCount(book) > 0;
}

void FormatBookHooks::clearAuthors(BookRecord &book) {
    if (installed().removeAllAuthors != nullptr) {
        installed().removeAllAuthors(book);
    }
}

void FormatBookHooks::clearTags(BookRecord &book) {
    if (installed().removeAllTags != nullptr) {
        installed().removeAllTags(book);
    }
}

// The name is passed on unchanged, and no check for a tag the book already has is made here.
void FormatBookHooks::storeTag(BookRecord &book, const std::string &fullName) {
    if (installed().addBookTag != nullptr) {
        installed().addBookTag(book, fullName);
    }
}

std::string FormatBookHooks::seriesTitleOf(const BookRecord &book) {
    return installed().bookSeriesTitle != nullptr ? installed().bookSeriesTitle(book)
                                                  : std::string();
}

int FormatBookHooks::seriesIndexOf(const BookRecord &book) {
    // 0 is also the answer without a hook, so it does not by itself tell that the book has no
    // series.
    return installed().bookSeriesIndex != nullptr ? installed().bookSeriesIndex(book) : 0;
}

void FormatBookHooks::storeSeries(BookRecord &book, const std::string &title, int index) {
    if (installed().setBookSeries != nullptr) {
        installed().setBookSeries(book, title, index);
    }
}
