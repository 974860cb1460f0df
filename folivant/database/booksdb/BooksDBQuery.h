#ifndef BOOKSDBQUERY_H
#define BOOKSDBQUERY_H

#include <string>

// The SQL texts of the books database's schema. The id columns of the
// library tables are AUTOINCREMENT, so an id once given is never handed
// out again (a deleted book's reading state cannot fall to a new book).
struct BooksDBQuery {
    // The fifteen tables, in order of creation.
    static const std::string InitTables;
    // The index of Files by parent and name; the statements of a text are
    // prepared together, so it follows the tables in a text of its own.
    static const std::string InitIndexes;
    // The same index without uniqueness, where the rows break it.
    static const std::string InitLooseIndexes;
    // The eight triggers; they name the tables, so they follow them.
    static const std::string InitTriggers;
    // Drops the triggers and fourteen tables (PageRef stays).
    static const std::string ClearDatabase;
    // The schema version kept in PRAGMA user_version of books.db.
    static const int SchemaVersion;
};

#endif // BOOKSDBQUERY_H
