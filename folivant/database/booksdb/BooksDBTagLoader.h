#ifndef BOOKSDBTAGLOADER_H
#define BOOKSDBTAGLOADER_H

#include <map>

#include "BookRecord.h"
#include "TagRecord.h"

class DBConnection;

// Turns the Tags and BookTag tables into the process-wide tag tree and the
// tag lists of books. Reads only; runs on the connection it is given, also
// inside a unit of work's transaction.
class BooksDBTagLoader {
public:
    explicit BooksDBTagLoader(DBConnection &connection) : myConnection(connection) {}

    // The tag of the id with its ancestors, from the id map or loaded; a
    // parent chain that runs in a circle ends where it closes (that tag
    // goes to the top level).
    KXSharedPtr<TagRecord> readTagById(int tagId);
    void readAllTags();
    void readBookTags(BookRecord &book);
    void readAllBookTags(std::map<int, KXSharedPtr<BookRecord>> &books);

private:
    KXSharedPtr<TagRecord> readTagById(int tagId, std::map<int, bool> &onChain);

    DBConnection &myConnection;
};

#endif // BOOKSDBTAGLOADER_H
