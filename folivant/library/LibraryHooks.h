#ifndef LIBRARYHOOKS_H
#define LIBRARYHOOKS_H

// Installs what the engine and the format plug-ins read of the library:
// the book record's accessors (KXBookModelHooks, FormatBookHooks) and the
// Palm type cache kept in the books database.
struct LibraryHooks {
    static void install();
    // The record accessors alone, without the type cache: for tools that
    // describe and read a book without touching the books database.
    static void installRecordAccess();
};

#endif // LIBRARYHOOKS_H
