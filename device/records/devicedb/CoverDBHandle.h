#ifndef COVERDBHANDLE_H
#define COVERDBHANDLE_H

#include <QByteArray>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include "BaseDBObject.h"

// Covers and page tables: the cover pictures of the cover databases
// (bookcover.db, newspapercover.db, financecover.db, lifecover.db in the
// quillocover folder of each storage) and the PageRef rows of the books
// database. Each operation opens its own connection and closes it again.
//
// Only an operation's own result counts: a cover database that is missing
// or answers that it is damaged or no database is replaced, alone, by an
// atomic copy of its factory file; nothing else is ever deleted, and a
// page-table operation never touches a cover database.
class CoverDBHandle {
public:
    int deletePageRefs(int bookId, const QString &dbPath);
    // Drops the PageRef rows of every book in one statement; the number
    // dropped, -1 when the database cannot be opened or refuses it.
    int deleteAllPageRefs(const QString &dbPath);
    void insertBookCover(int bookId, int imageSize, QByteArray &imageData, const QString &dbPath);
    int findBookCover(int bookId, const QString &dbPath);
    void readBookCoverImage(int bookId, QPixmap &pixmap, const QString &dbPath);
    int readPageRefs(DBObjectList &rows, int bookId, const QString &dbPath);
    void writePageRefs(int bookId, const QStringList &pages, const QString &dbPath);

    // The cover bytes of a book (the first row), empty when there is none.
    QByteArray readBookCoverBytes(int bookId, const QString &dbPath);
    // The cover database's factory copy, when the path names one of the
    // four cover databases.
    static QString factoryCopyOf(const QString &dbPath);
    // Puts the factory copy in place of the database; true when copied.
    static bool restoreCoverDatabase(const QString &dbPath);
};

#endif // COVERDBHANDLE_H
