/*
 * Chooses the table that holds the page starts and gives the text view read access to it and to
 * the page count through its hooks.
 */
#include "PageStartTable.h"

#include "KXPageHooks.h"
#include "KXTextViewHooks.h"

int BookPageCount = 0;

QVector<PagePosition> &pageStartTable() {
    // Looked up on every call: a table installed later takes over from then on, without the
    // entries of the engine's own.
    QVector<PagePosition> *installed = KXPageHooks::installed().pageStartTable;
    if (installed != nullptr) {
        return *installed;
    }
    static QVector<PagePosition> table;
    return table;
}

void installPageStartTable() {
    KXTextViewHooks &hooks = KXTextViewHooks::installed();
    hooks.pageStartCount = [] { return pageStartTable().size(); };
    hooks.pageStartAt = [](int index) {
        const QVector<PagePosition> &table = pageStartTable();
        // An index outside the table answers a default position instead of failing.
        if (index < 0 || index >= table.size()) {
            return ReadingPosition();
        }
        const PagePosition &start = table.at(index);
        return ReadingPosition(start.paragraph, start.word, start.character);
    };
    hooks.bookPageCount = &BookPageCount;
}
