/*
 * Tests each level bit on its own, so one run can do both rebuilds, either one or neither.
 */
#include "LibrarySynchronizer.h"

#include "BookLibrary.h"

void LibrarySynchronizer::run() {
    BookLibrary &library = BookLibrary::instance();
    if ((myLevel & BookLibrary::REBUILD_BOOK_SET) != 0) {
        library.rebuildBookSet();
    }
    if ((myLevel & BookLibrary::REBUILD_MAPS) != 0) {
        library.rebuildMaps();
    }
}
