#ifndef LIBRARYSYNCHRONIZER_H
#define LIBRARYSYNCHRONIZER_H

#include "KXRunnable.h"

// One rebuild of the library, run under the "loadingBookList" wait
// message: the book set (bit 2), then the author and tag indexes (bit 1).
class LibrarySynchronizer : public KXRunnable {
public:
    explicit LibrarySynchronizer(int level) : myLevel(level) {}
    void run() override;

private:
    int myLevel;
};

#endif // LIBRARYSYNCHRONIZER_H
