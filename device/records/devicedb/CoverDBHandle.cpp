#include "CoverDBHandle.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include "BookCover.h"
#include "DBExecutor.h"
#include "DeviceCommands.h"
#include "KXQtPictureReader.h"
#include "MediumDatabase.h"
#include "PageRef.h"
#include "RecordPaths.h"

namespace {

bool coverDamaged(int result) {
    const int primary = result & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Opens a cover database without ever creating it; a missing one is
// restored from the factory and the operation skipped. The file lies on
// the card or the flash, where anyone could have put another: it is opened
// as a medium's database, so that a trigger or a view it holds never runs
// and a look-up costs no more than its budget (a hostile one then shows no
// cover, and the keys are answered).
bool coverOpen(DBExecutor &executor, const QString &dbPath) {
    if (!QFileInfo::exists(dbPath)) {
        CoverDBHandle::restoreCoverDatabase(dbPath);
        return false;
    }
    if (!executor.openFromMedium()) {
        if (coverDamaged(executor.connection()->openResult())) {
            CoverDBHandle::restoreCoverDatabase(dbPath);
        }
        return false;
    }
    return true;
}

void coverAfter(DBExecutor &executor, const QString &dbPath, int result) {
    executor.close();
    if (coverDamaged(result)) {
        CoverDBHandle::restoreCoverDatabase(dbPath);
    }
}

} // namespace

QString CoverDBHandle::factoryCopyOf(const QString &dbPath) {
    const QString name = QFileInfo(dbPath).fileName();
    static const char *const covers[] = {"bookcover.db", "newspapercover.db", "financecover.db",
                                         "lifecover.db"};
    for (const char *cover : covers) {
        if (name == QLatin1String(cover)) {
            return RecordPaths::factoryCovers() + QLatin1Char('/') + name;
        }
    }
    return QString();
}

bool CoverDBHandle::restoreCoverDatabase(const QString &dbPath) {
    const QString factory = factoryCopyOf(dbPath);
    if (factory.isEmpty() || !QFileInfo::exists(factory) || !QFileInfo(dbPath).dir().exists()) {
        return false;
    }
    qDebug() << "restoring the cover database" << dbPath;
    DeviceCommands &commands = DeviceCommands::instance();
    const bool copied = commands.installCopy(QFile::encodeName(factory).toStdString(),
                                             QFile::encodeName(dbPath).toStdString());
    commands.syncFileSystems();
    return copied;
}

int CoverDBHandle::deletePageRefs(int bookId, const QString &dbPath) {
    DBExecutor executor(QFile::encodeName(dbPath).toStdString());
    if (!executor.open(false)) {
        return 0;
    }
    const int result = executor.remove(PageRef(), 259, {bookId});
    executor.close();
    return result;
}

int CoverDBHandle::deleteAllPageRefs(const QString &dbPath) {
    DBExecutor executor(QFile::encodeName(dbPath).toStdString());
    if (!executor.open(false)) {
        return -1;
    }
    sqlite3_stmt *statement = nullptr;
    // An empty table is left alone: the delete of no rows would still
    // journal the table's pages and flush the storage four times.
    bool empty = false;
    if (DBExecutor::prepare(executor.handle(), "SELECT NOT EXISTS (SELECT 1 FROM PageRef);",
                            DBValues(), &statement) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        empty = sqlite3_column_int(statement, 0) != 0;
    }
    sqlite3_finalize(statement);
    statement = nullptr;
    int dropped = empty ? 0 : -1;
    if (!empty &&
        DBExecutor::prepare(executor.handle(), "DELETE FROM PageRef;", DBValues(), &statement) ==
            SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_DONE) {
        dropped = sqlite3_changes(executor.handle());
    }
    sqlite3_finalize(statement);
    executor.close();
    return dropped;
}

void CoverDBHandle::insertBookCover(int bookId, int imageSize, QByteArray &imageData,
                                    const QString &dbPath) {
    if (imageSize < 0 || imageSize > imageData.size()) {
        return;
    }
    DBExecutor executor(QFile::encodeName(dbPath).toStdString());
    if (!coverOpen(executor, dbPath)) {
        return;
    }
    sqlite3_stmt *statement = nullptr;
    int result = sqlite3_prepare_v2(
        executor.handle(),
        "insert into BookCover(book_id, image_size, image_data) values(?, ?, ?);", -1, &statement,
        nullptr);
    if (result == SQLITE_OK) {
        sqlite3_bind_int(statement, 1, bookId);
        sqlite3_bind_int(statement, 2, imageSize);
        sqlite3_bind_blob(statement, 3, imageData.constData(), imageSize, SQLITE_TRANSIENT);
        result = sqlite3_step(statement);
        if (result == SQLITE_DONE) {
            result = SQLITE_OK;
        }
        qDebug() << "insertBookCover" << result;
    }
    sqlite3_finalize(statement);
    coverAfter(executor, dbPath, result);
}

int CoverDBHandle::findBookCover(int bookId, const QString &dbPath) {
    DBExecutor executor(QFile::encodeName(dbPath).toStdString());
    if (!coverOpen(executor, dbPath)) {
        return 0;
    }
    DBObjectList rows;
    const int count = executor.query(BookCover(), rows, 258, {bookId});
    coverAfter(executor, dbPath, DBLastResult);
    return count;
}

QByteArray CoverDBHandle::readBookCoverBytes(int bookId, const QString &dbPath) {
    DBExecutor executor(QFile::encodeName(dbPath).toStdString());
    if (!coverOpen(executor, dbPath)) {
        return QByteArray();
    }
    DBObjectList rows;
    executor.query(BookCover(), rows, 258, {bookId});
    int result = DBLastResult;
    QByteArray bytes;
    if (!rows.empty()) {
        const BookCover &cover = static_cast<const BookCover &>(*rows.front());
        sqlite3_blob *blob = nullptr;
        result = sqlite3_blob_open(executor.handle(), "main", "BookCover", "image_data",
                                   cover.rowid, 0, &blob);
        // The stored size must agree with the cell: a damaged row reads
        // nothing rather than past its end.
        if (result == SQLITE_OK && cover.image_size > 0 &&
            cover.image_size <= sqlite3_blob_bytes(blob) &&
            cover.image_size <= MediumDatabase::LongestValueBytes) {
            bytes.resize(cover.image_size);
            result = sqlite3_blob_read(blob, bytes.data(), cover.image_size, 0);
            if (result != SQLITE_OK) {
                bytes.clear();
            }
        }
        sqlite3_blob_close(blob);
    }
    coverAfter(executor, dbPath, result);
    return bytes;
}

void CoverDBHandle::readBookCoverImage(int bookId, QPixmap &pixmap, const QString &dbPath) {
    const QByteArray bytes = readBookCoverBytes(bookId, dbPath);
    if (bytes.isEmpty()) {
        return;
    }
    // The cover came with a book or a package: its stored size is checked
    // before it is decoded.
    const QImage decoded = KXQtPictureReader::readData(bytes, "BMP");
    if (!decoded.isNull()) {
        pixmap = QPixmap::fromImage(decoded);
    }
}

int CoverDBHandle::readPageRefs(DBObjectList &rows, int bookId, const QString &dbPath) {
    rows.clear();
    DBExecutor executor(QFile::encodeName(dbPath).toStdString());
    if (!executor.open(false)) {
        return 0;
    }
    const int count = executor.query(PageRef(), rows, 258, {bookId});
    executor.close();
    return count;
}

void CoverDBHandle::writePageRefs(int bookId, const QStringList &pages, const QString &dbPath) {
    if (bookId < 0 || pages.isEmpty()) {
        return;
    }
    DBObjectList rows;
    for (const QString &page : pages) {
        const QStringList parts = page.split(QLatin1Char(','));
        boost::shared_ptr<PageRef> row(new PageRef);
        row->book_id = bookId;
        int *fields[] = {&row->segment, &row->word, &row->_char};
        for (int i = 0; i < 3; ++i) {
            bool ok = false;
            const uint value = i < parts.size() ? parts.at(i).toUInt(&ok) : 0;
            *fields[i] = ok ? static_cast<int>(value) : 0;
        }
        rows.push_back(row);
    }
    DBExecutor executor(QFile::encodeName(dbPath).toStdString());
    if (!executor.open(false)) {
        return;
    }
    executor.insertAll(rows);
    executor.close();
}
