/*
 * Reads the author, series and book lists of an SQLite books database and registers store books in
 * the category databases. The calls that touch a database open their own DBExecutor on the given
 * path and close it again, so no connection is shared; what they share is the static hooks,
 * through which a missing database gets its schema. Preparing and registering can run directly or
 * be posted to CategoryDatabaseQueue. Lists come back as rows with a count, where 0 stands for an
 * empty list as well as for a database that did not open.
 */
#include "FileInfoManage.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include "Authors.h"
#include "BookAuthors.h"
#include "BookSeries.h"
#include "Books.h"
#include "CategoryDatabaseQueue.h"
#include "DBExecutor.h"
#include "FileSystemFlush.h"
#include "Files.h"
#include "RecordPaths.h"
#include "Series.h"

FileInfoManage fileInfoManage;
CategoryDatabaseHooks FileInfoManage::hooks;

namespace {

std::string manageText(const QString &text) {
    return text.toUtf8().toStdString();
}

// Views row i as Row without a check, so Row must be the type of the object passed to the query
// that filled the list.
template <class Row> const Row &manageRow(const DBObjectList &rows, size_t i) {
    return static_cast<const Row &>(*rows[i]);
}

int manageReadAll(DBObjectList &results, const BaseDBObject &object, const QString &dbPath) {
    results.clear();
    qDebug() << "DBFilePath" << dbPath;
    DBExecutor executor(QFile::encodeName(dbPath).toStdString());
    if (!executor.open(false)) {
        return 0;
    }
    const int count = executor.query(object, results, 257);
    executor.close();
    return count;
}

// The first column of the statement's first row, as text ("" for none).
std::string manageFirstText(const DBExecutor &executor, const char *sql) {
    sqlite3_stmt *statement = nullptr;
    std::string text;
    if (DBExecutor::prepare(executor.handle(), sql, DBValues(), &statement) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0) != nullptr) {
        // Copied here, since SQLite frees the column's text when the statement is finalized below.
        text = reinterpret_cast<const char *>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
    return text;
}

} // namespace

int FileInfoManage::readAllSeries(DBObjectList &results, const QString &dbPath) {
    return manageReadAll(results, Series(), dbPath);
}

int FileInfoManage::readAllAuthors(DBObjectList &results, const QString &dbPath) {
    return manageReadAll(results, Authors(), dbPath);
}

int FileInfoManage::readBooksOfAuthor(DBObjectList &results, int authorId, const QString &dbPath) {
    return readBooksOfLinks(results, BookAuthors(), authorId, dbPath);
}

int FileInfoManage::readBooksOfSeries(DBObjectList &results, int seriesId, const QString &dbPath) {
    return readBooksOfLinks(results, BookSeries(), seriesId, dbPath);
}

// Follows each link row to its book, then to the book's file, then to that file's folder. A link
// whose book or file row is missing is skipped, so the count can be smaller than the number of
// links; a missing folder row only leaves path unset.
int FileInfoManage::readBooksOfLinks(DBObjectList &results, const BaseDBObject &link, int id,
                                     const QString &dbPath) {
    results.clear();
    qDebug() << "DBFilePath" << dbPath;
    DBExecutor executor(QFile::encodeName(dbPath).toStdString());
    if (!executor.open(false)) {
        return 0;
    }
    DBObjectList links;
    const int n = executor.query(link, links, 258, {id});
    int count = 0;
    for (int i = 0; i < n; ++i) {
        // BookAuthors and BookSeries rows both carry book_id but are cast to their own type, so
        // the row's dynamic type decides; another link type would need its own branch here.
        const int bookId = dynamic_cast<const BookAuthors *>(links[i].get()) != nullptr
                               ? manageRow<BookAuthors>(links, i).book_id
                               : manageRow<BookSeries>(links, i).book_id;
        DBObjectList rows;
        if (executor.query(Books(), rows, 258, {bookId}) < 1) {
            continue;
        }
        const int fileId = manageRow<Books>(rows, 0).file_id;
        if (executor.query(Files(), rows, 261, {fileId}) < 1) {
            continue;
        }
        boost::shared_ptr<Files> file(new Files);
        file->name = manageRow<Files>(rows, 0).name;
        file->parent_id = manageRow<Files>(rows, 0).parent_id;
        if (executor.query(Files(), rows, 261, {file->parent_id}) > 0) {
            file->path = manageRow<Files>(rows, 0).name;
        }
        results.push_back(file);
        ++count;
    }
    executor.close();
    return count;
}

// Looks for the folder row, then for the file under it, and inserts what is missing from the top
// down, because the later rows need the ids of the earlier ones. For /mnt/a/news.vqk the folder
// row holds /mnt/a and the file row news.vqk with that folder's id. Once ok is false the remaining
// inserts are skipped and the transaction is rolled back.
int FileInfoManage::registerBooksInCategoryDatabase(const QString &bookPath,
                                                    const QStringList &authors,
                                                    const QString &title, const QString &seriesName,
                                                    const QString &dbPath) {
    qDebug() << "DBFilePath" << dbPath;
    if (!QFileInfo::exists(dbPath) && !(hooks.createSchema && hooks.createSchema(dbPath))) {
        return 0;
    }
    DBExecutor executor(QFile::encodeName(dbPath).toStdString());
    if (!executor.open(false)) {
        return 0;
    }
    if (executor.beginTransaction() != SQLITE_OK) {
        executor.close();
        return 0;
    }
    const QFileInfo info(bookPath);
    const std::string folder = manageText(info.absolutePath());
    const std::string name = manageText(info.fileName());
    bool ok = true;
    bool registered = false;
    DBObjectList rows;
    int folderId = -1;
    if (executor.query(Files(), rows, 259, {folder}) > 0) {
        folderId = manageRow<Files>(rows, 0).file_id;
        registered = executor.query(Files(), rows, 260, {name, folderId}) > 0;
    } else {
        // No row and a failed query look alike in the count, so the folder is inserted only when
        // DBLastResult shows that the look-up itself succeeded.
        ok = DBLastResult == SQLITE_OK && (folderId = executor.insert(Files(), 256, {folder})) >= 0;
    }
    // Catches a failed look-up of the file, which would otherwise pass for a book not yet
    // registered.
    ok = ok && DBLastResult == SQLITE_OK;
    if (ok && !registered) {
        const int fileId = executor.insert(Files(), 257, {name, folderId});
        const int bookId =
            fileId < 0 ? -1 : executor.insert(Books(), 256, {manageText(title), fileId});
        ok = bookId >= 0;
        // The index i is stored with each link and keeps the authors' order: two authors get 0 and
        // 1. An author already in the table is reused by name.
        for (int i = 0; ok && i < authors.size(); ++i) {
            const std::string author = manageText(authors.at(i));
            int authorId = -1;
            if (executor.query(Authors(), rows, 258, {author}) > 0) {
                authorId = manageRow<Authors>(rows, 0).author_id;
            } else if (DBLastResult == SQLITE_OK) {
                authorId = executor.insert(Authors(), 256, {author, author});
            }
            ok = authorId >= 0 && executor.insert(BookAuthors(), 256, {bookId, authorId, i}) >= 0;
        }
        if (ok) {
            const std::string series = manageText(seriesName);
            int seriesId = -1;
            if (executor.query(Series(), rows, 258, {series}) > 0) {
                seriesId = manageRow<Series>(rows, 0).seriesid;
            } else if (DBLastResult == SQLITE_OK) {
                seriesId = executor.insert(Series(), 256, {series});
            }
            ok = seriesId >= 0 && executor.insert(BookSeries(), 256, {bookId, seriesId}) >= 0;
        }
    }
    if (ok && !registered) {
        ok = executor.commitTransaction() == SQLITE_OK;
    }
    // Also ends the transaction of a book found registered, which has only read, and that of a
    // failed commit.
    if (!ok || registered) {
        executor.rollbackTransaction();
    }
    executor.close();
    // The commit waited for no flush (the database keeps its log, written
    // as the books database is): the storage's flush runs beside the reader.
    if (ok && !registered) {
        FileSystemFlush::request();
    }
    return 0;
}

bool FileInfoManage::prepareCategoryDatabase(const QString &dbPath) {
    if (!QFileInfo::exists(dbPath) && !(hooks.createSchema && hooks.createSchema(dbPath))) {
        return false;
    }
    // QFileInfo gives size 0 for a missing file as well, so only a log that already holds data
    // ends the work here.
    if (QFileInfo(dbPath + QStringLiteral("-wal")).size() > 0) {
        return true;
    }
    DBExecutor executor(QFile::encodeName(dbPath).toStdString());
    if (!executor.open(false)) {
        return false;
    }
    // The first write into a new or emptied log flushes the log's header
    // (and the folder of a new log): a write that changes nothing (the
    // schema's version set to itself) pays for it here.
    const bool logged = manageFirstText(executor, "PRAGMA main.journal_mode") == "wal";
    const std::string again =
        "PRAGMA main.user_version=" + manageFirstText(executor, "PRAGMA main.user_version");
    // A database that keeps no write-ahead log needs no such write and counts as started.
    const bool started = !logged || sqlite3_exec(executor.handle(), again.c_str(), nullptr, nullptr,
                                                 nullptr) == SQLITE_OK;
    executor.close();
    return started;
}

void FileInfoManage::prepareCategoryDatabaseLater(const QString &dbPath) {
    // The path is captured by value, because the caller's string may be gone when the queue runs
    // this.
    CategoryDatabaseQueue::post([dbPath] { prepareCategoryDatabase(dbPath); });
}

void FileInfoManage::registerBooksLater(const QString &bookPath, const QStringList &authors,
                                        const QString &title, const QString &seriesName,
                                        const QString &dbPath) {
    // A temporary object is enough, as registration uses no member but the static hooks; its
    // result is dropped.
    CategoryDatabaseQueue::post([bookPath, authors, title, seriesName, dbPath] {
        FileInfoManage().registerBooksInCategoryDatabase(bookPath, authors, title, seriesName,
                                                         dbPath);
    });
}

QString FileInfoManage::categoryDatabaseFor(const QString &packagePath) {
    // Only the last three letters count, in either case and without a look at the dot: Daily.VQK
    // gives vqk and so newspaper.db.
    const QString ending = packagePath.right(3).toLower();
    if (ending == QLatin1String("vqk")) {
        return RecordPaths::categoryDatabase(QStringLiteral("newspaper.db"));
    }
    if (ending == QLatin1String("vqs")) {
        return RecordPaths::categoryDatabase(QStringLiteral("life.db"));
    }
    if (ending == QLatin1String("vqc")) {
        return RecordPaths::categoryDatabase(QStringLiteral("finance.db"));
    }
    return QString();
}

int FileInfoManage::createMissingCategoryDatabases() {
    int made = 0;
    for (const char *name : {"newspaper.db", "life.db", "finance.db"}) {
        const QString path = RecordPaths::categoryDatabase(QLatin1String(name));
        // A database already there is left alone, and one the hook fails to make is not counted.
        if (!QFileInfo::exists(path) && hooks.createSchema && hooks.createSchema(path)) {
            ++made;
        }
    }
    return made;
}
