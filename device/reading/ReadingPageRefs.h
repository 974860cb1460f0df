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
    // The "%1,%2,%3" texts of the starts.
    static QStringList texts(const QVector<PagePosition> &starts);
};

#endif // READINGPAGEREFS_H
