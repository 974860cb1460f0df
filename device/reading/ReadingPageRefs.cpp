#include "ReadingPageRefs.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <unistd.h>

#include "CoverDBHandle.h"
#include "DBExecutor.h"
#include "FileSystemFlush.h"
#include "KXCacheFile.h"
#include "KXDevicePageCount.h"
#include "PageRef.h"

void ReadingPageRefs::remove(int bookId, const QString &database) {
    CoverDBHandle().deletePageRefs(bookId, database);
}

namespace {

// The old rows of the book go and the starts come in one transaction, one
// statement prepared for every row; false (nothing changed) when a step
// fails.
bool readingPageRefsReplace(DBExecutor &executor, int bookId, const QVector<PagePosition> &starts) {
    sqlite3 *db = executor.handle();
    if (db == nullptr || executor.beginTransaction() != SQLITE_OK) {
        return false;
    }
    const PageRef row;
    sqlite3_stmt *remove = nullptr;
    bool done = DBExecutor::prepare(db, row.sqlText(259), {bookId}, &remove) == SQLITE_OK &&
                sqlite3_step(remove) == SQLITE_DONE;
    sqlite3_finalize(remove);
    sqlite3_stmt *insert = nullptr;
    done = done && sqlite3_prepare_v2(db, row.insertStatement().sql.c_str(), -1, &insert,
                                      nullptr) == SQLITE_OK;
    for (int i = 0; done && i < starts.size(); ++i) {
        const PagePosition &start = starts[i];
        // A negative field is stored as 0, as the start's text read back.
        const int fields[] = {bookId, std::max(start.paragraph, 0), std::max(start.word, 0),
                              std::max(start.character, 0)};
        for (int column = 0; done && column < 4; ++column) {
            done = sqlite3_bind_int(insert, column + 1, fields[column]) == SQLITE_OK;
        }
        done = done && sqlite3_step(insert) == SQLITE_DONE && sqlite3_reset(insert) == SQLITE_OK;
    }
    sqlite3_finalize(insert);
    if (done && executor.commitTransaction() == SQLITE_OK) {
        return true;
    }
    executor.rollbackTransaction();
    return false;
}

} // namespace

void ReadingPageRefs::store(int bookId, const QVector<PagePosition> &starts,
                            const QString &database) {
    if (bookId >= 0 && !starts.isEmpty()) {
        DBExecutor executor(QFile::encodeName(database).toStdString());
        const bool replaced =
            executor.open(false) && readingPageRefsReplace(executor, bookId, starts);
        executor.close();
        if (replaced) {
            return;
        }
    }
    // No starts to store, or they could not be: the book keeps no rows.
    CoverDBHandle().deletePageRefs(bookId, database);
}

QStringList ReadingPageRefs::texts(const QVector<PagePosition> &starts) {
    QStringList pages;
    pages.reserve(starts.size());
    for (const PagePosition &start : starts) {
        pages
            << QStringLiteral("%1,%2,%3").arg(start.paragraph).arg(start.word).arg(start.character);
    }
    return pages;
}

bool ReadingPageRefs::read(int bookId, std::vector<PagePosition> &starts, const QString &database) {
    if (!QFile::exists(database)) {
        return false;
    }
    DBObjectList rows;
    CoverDBHandle().readPageRefs(rows, bookId, database);
    for (const auto &row : rows) {
        const auto *page = dynamic_cast<const PageRef *>(row.get());
        if (page != nullptr) {
            starts.emplace_back(page->segment, page->word, page->_char);
        }
    }
    return true;
}

QString ReadingPageRefs::layoutMarker(const QString &database) {
    return QFileInfo(database).absolutePath() + QStringLiteral("/pagestarts.layout");
}

namespace {

// The layout number the marker holds; -1 when there is none or it is not a
// number.
int readingPageRefsMarkedLayout(const QString &marker) {
    std::shared_ptr<void> data;
    std::size_t size = 0;
    if (!KXCacheFile::read(QFile::encodeName(marker).toStdString(), 1, 16, data, size)) {
        return -1;
    }
    bool ok = false;
    const int layout = QByteArray(static_cast<const char *>(data.get()), static_cast<int>(size))
                           .trimmed()
                           .toInt(&ok);
    return ok ? layout : -1;
}

} // namespace

bool ReadingPageRefs::dropOtherLayouts(const QString &database) {
    const QString marker = layoutMarker(database);
    const int marked = readingPageRefsMarkedLayout(marker);
    if (marked == KXDevicePageCount::LayoutVersion) {
        return true;
    }
    // A database not yet made holds no rows: only the marker is written.
    if (QFileInfo::exists(database)) {
        const int dropped = CoverDBHandle().deleteAllPageRefs(database);
        if (dropped < 0) {
            return false;
        }
        std::printf("page starts: %d rows of layout %d dropped for layout %d\n", dropped, marked,
                    KXDevicePageCount::LayoutVersion);
        std::fflush(stdout);
    }
    // The rows go before the marker comes: a power loss between the two
    // only drops the rows once more.
    const std::string text = std::to_string(KXDevicePageCount::LayoutVersion) + "\n";
    const bool written =
        KXCacheFile::write(QFile::encodeName(QFileInfo(database).absolutePath()).toStdString(),
                           QFile::encodeName(marker).toStdString(), text.data(), text.size());
    FileSystemFlush::request();
    return written;
}
