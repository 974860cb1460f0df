// The full install, with the Palm type cache kept in the books database, is
// apart from the record accessors (LibraryHooks.cpp): tools that only read
// books link those without the database.

#include "BooksDBPalmTypeCache.h"
#include "LibraryHooks.h"

void LibraryHooks::install() {
    installRecordAccess();
    PalmTypeCache::install(KXSharedPtr<PalmTypeCache>(new BooksDBPalmTypeCache()));
}
