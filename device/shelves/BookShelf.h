#ifndef BOOKSHELF_H
#define BOOKSHELF_H

#include <QString>

#include "FileInfoRecord.h"
#include "NineRowShelf.h"

// The book shelf of the Books item with BOOKSTACK 0: the books of the
// media index's "Books:" section, nine rows a page (name and storage
// folder), opening at the page of the first book of the page last shown.
// A row key opens its book in the reading window; in a marking mode it
// marks the book, and key 10 adds the marked books to the favourites.
class BookShelf : public NineRowShelf {
    Q_OBJECT

public:
    explicit BookShelf(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~BookShelf() override;

    // Draws a page of the shelf.
    void UpdateBookShelfShow(int page) { showPage(page); }
    // The page holding the book the latest-book file names under
    // "Books:"; 1 when it names none, a vanished file or one not listed.
    int LatestBookPage();

    // The book of the row key pressed last.
    FileInfoRecord curEntry;
    // The first book of the page drawn last (folder + "/" + name), written
    // under "Books:" in the latest-book file when the shelf is left.
    QString latestPath;

protected:
    int entryCount() const override;
    QString titleText() const override;
    int firstPage() override { return LatestBookPage(); }
    int readPage(int page, QStringList &folders, QStringList &names) override;
    bool readyRow(int row) override;
    QString entryPath() const override;
    void openEntry(int row) override;
    void leaving() override;
};

#endif // BOOKSHELF_H
