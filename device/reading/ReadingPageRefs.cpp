#include "ReadingPageRefs.h"

#include <QFile>
#include <QStringList>

#include "CoverDBHandle.h"
#include "PageRef.h"

void ReadingPageRefs::remove(int bookId, const QString &database) {
    CoverDBHandle().deletePageRefs(bookId, database);
}

void ReadingPageRefs::store(int bookId, const QVector<PagePosition> &starts,
                            const QString &database) {
    CoverDBHandle handle;
    handle.deletePageRefs(bookId, database);
    handle.writePageRefs(bookId, texts(starts), database);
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
