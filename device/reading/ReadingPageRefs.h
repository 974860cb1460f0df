#ifndef READINGPAGEREFS_H
#define READINGPAGEREFS_H

#include <QString>
#include <QVector>

#include <vector>

#include "PagePosition.h"

// The page starts of an engine book as the device stores them: the book's
// PageRef rows in the books database, one "paragraph,word,char" text a
// page in page order. (Apart from the reading window's other units: the
// device's database layer and the engine's share type names.)
class ReadingPageRefs {
public:
    // Drops the rows of the book.
    static void remove(int bookId, const QString &database);
    // Replaces the rows of the book by the starts, in one transaction.
    static void store(int bookId, const QVector<PagePosition> &starts, const QString &database);
    // The stored starts in page order; false when the database cannot be
    // read.
    static bool read(int bookId, std::vector<PagePosition> &starts, const QString &database);
    // Every book's rows go when the marker beside the database names
    // another layout than the engine's (or none), then the marker names the
    // engine's: each book is counted again at its next opening, once. False
    // when the rows could not be dropped (the marker then stays as it was)
    // or the marker not written.
    static bool dropOtherLayouts(const QString &database);
    // The marker of the layout the rows were counted by, beside the
    // database.
    static QString layoutMarker(const QString &database);
    // The "%1,%2,%3" texts of the starts.
    static QStringList texts(const QVector<PagePosition> &starts);
};

#endif // READINGPAGEREFS_H
