#ifndef FILEINFOMANAGE_H
#define FILEINFOMANAGE_H

#include <QString>
#include <QStringList>

#include <functional>

#include "BaseDBObject.h"

// What the device records need of the books database's own code: making a
// database file with the books schema. The start-up installs it.
struct CategoryDatabaseHooks {
    std::function<bool(const QString &path)> createSchema;
};

// The library lists of the books and category databases (series, authors,
// the books of one author or series) and the registration of store books
// in the category databases.
class FileInfoManage {
public:
    int readAllSeries(DBObjectList &results, const QString &dbPath);
    int readAllAuthors(DBObjectList &results, const QString &dbPath);
    // Files rows: name the book's file name, parent_id its folder's row,
    // path the folder's path.
    int readBooksOfAuthor(DBObjectList &results, int authorId, const QString &dbPath);
    int readBooksOfSeries(DBObjectList &results, int seriesId, const QString &dbPath);

    // Records one store book (its folder, file, book, authors and series)
    // in one transaction: all rows or none. A book already registered
    // writes nothing. Answers 0.
    int registerBooksInCategoryDatabase(const QString &bookPath, const QStringList &authors,
                                        const QString &title, const QString &seriesName,
                                        const QString &dbPath);
    // The category database of a store package ("vqk" newspapers, "vqs"
    // life, "vqc" finance by the path's last three letters), empty for
    // another file.
    static QString categoryDatabaseFor(const QString &packagePath);
    // Readies a category database for registrations that wait on no flush:
    // makes it through the hook when missing and starts its log (whose first
    // write flushes). False when the database cannot be made or written.
    static bool prepareCategoryDatabase(const QString &dbPath);
    // prepareCategoryDatabase and registerBooksInCategoryDatabase on the
    // category databases' own thread (CategoryDatabaseQueue), in the order
    // asked: a package is readied as it opens and registered as it closes,
    // and neither waits on the GUI thread for the storage.
    static void prepareCategoryDatabaseLater(const QString &dbPath);
    static void registerBooksLater(const QString &bookPath, const QStringList &authors,
                                   const QString &title, const QString &seriesName,
                                   const QString &dbPath);
    // Makes every missing category database through the hook; the number made.
    static int createMissingCategoryDatabases();

    static CategoryDatabaseHooks hooks;

private:
    int readBooksOfLinks(DBObjectList &results, const BaseDBObject &link, int id,
                         const QString &dbPath);
};

extern FileInfoManage fileInfoManage;

#endif // FILEINFOMANAGE_H
