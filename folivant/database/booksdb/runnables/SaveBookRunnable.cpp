/*
 * Passes one book to four writers and runs them in turn, stopping at the first failure. The Books
 * row comes first because the author writer rejects a book with id 0. The writers are borrowed, so
 * they must outlive this object.
 */
#include "SaveBookRunnable.h"

#include "SaveAuthorsRunnable.h"
#include "SaveSeriesRunnable.h"
#include "SaveTableBookRunnable.h"
#include "SaveTagsRunnable.h"

SaveBookRunnable::SaveBookRunnable(SaveTableBookRunnable &table, SaveAuthorsRunnable &authors,
                                   SaveSeriesRunnable &series, SaveTagsRunnable &tags)
    : myTableBookRunnable(&table), myAuthorsRunnable(&authors), mySeriesRunnable(&series),
      myTagsRunnable(&tags) {}

void SaveBookRunnable::setBook(const KXSharedPtr<BookRecord> &book) {
    myTableBookRunnable->setBook(book);
    myAuthorsRunnable->setBook(book);
    mySeriesRunnable->setBook(book);
    myTagsRunnable->setBook(book);
}

bool SaveBookRunnable::perform() {
    return myTableBookRunnable->perform() && myAuthorsRunnable->perform() &&
           mySeriesRunnable->perform() && myTagsRunnable->perform();
}
