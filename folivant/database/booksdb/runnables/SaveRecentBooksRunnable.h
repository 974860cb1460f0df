/*
 * Pairs a list of shared book records with the commands that write it; setBooks() supplies the
 * list before perform() runs.
 */
#ifndef SAVERECENTBOOKSRUNNABLE_H
#define SAVERECENTBOOKSRUNNABLE_H

#include <vector>

#include "BookRecord.h"
#include "DBCommand.h"
#include "DBRunnable.h"

class DBConnection;

// Replaces the stored recent-books list; a book never stored fails it.
class SaveRecentBooksRunnable : public DBRunnable {
public:
    explicit SaveRecentBooksRunnable(DBConnection &connection);
    // Copies the pointers, not the records, so the ids are those the books have when perform()
    // runs.
    void setBooks(const std::vector<KXSharedPtr<BookRecord>> &books) { myBooks = books; }
    bool perform() override;

private:
    std::vector<KXSharedPtr<BookRecord>> myBooks;
    KXSharedPtr<DBCommand> myDeleteRecentBooksCommand;
    KXSharedPtr<DBCommand> myInsertRecentBookCommand;
};

#endif // SAVERECENTBOOKSRUNNABLE_H
