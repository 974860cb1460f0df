#ifndef BOOKSHELF_H
#define BOOKSHELF_H

#include <QList>
#include <QPalette>
#include <QString>
#include <QWidget>

#include "FileInfoRecord.h"
#include "ShelfMarks.h"

class FileLabel;
class QLabel;

// The book shelf of the Books item with BOOKSTACK 0: the books of the
// media index's "Books:" section, nine rows a page (name and storage
// folder), opening at the page of the first book of the page last shown.
// A row key opens its book in the reading window; in a marking mode it
// marks the book, and key 10 adds the marked books to the favourites.
class BookShelf : public QWidget {
    Q_OBJECT

public:
    static constexpr int RowsOnPage = 9;

    explicit BookShelf(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~BookShelf() override;

    // Draws a page (1 to pageCount; anything else changes nothing, or
    // empties the rows of an empty shelf).
    void UpdateBookShelfShow(int page);
    // The page holding the book the latest-book file names under
    // "Books:"; 1 when it names none, a vanished file or one not listed.
    int LatestBookPage();

    // The frame's menu actions: start marking for the favourites (mode 7)
    // on the current page; go to a page of the shelf.
    void selectForFavourite();
    void gotoPage(int page);

    // Opens (mode 0) or marks (modes 4 and 7) the entry at page index k.
    void chooseRow(int k);
    // Key 10 in a marking mode: mode 7 adds the marked books to the
    // favourites; both end the mode and show page 1.
    void finishSelection();

    int curItem = 1;
    int curPage = 1;
    int selectMode = 0;
    FileInfoRecord curEntry;
    int pageCount = 0;
    // The first book of the page drawn last (folder + "/" + name), written
    // under "Books:" in the latest-book file when the shelf is left.
    QString latestPath;
    QList<QString> selectedPaths;
    int selectedCount = 0;
    ShelfMarks selectFlags;

    QLabel *backLabel = nullptr;
    QLabel *refreshLabel = nullptr;
    FileLabel *rowCells[RowsOnPage] = {};
    QLabel *rowMarks[RowsOnPage] = {};
    QLabel *titleLabel = nullptr;
    QLabel *batteryLabel = nullptr;
    QLabel *sdMarkLabel = nullptr;
    QLabel *pageLabel = nullptr;
    QLabel *confirmLabel = nullptr;
    QLabel *doneLabel = nullptr;
    QLabel *musicMarkLabel = nullptr;
    QLabel *menuIconLabel = nullptr;
    QLabel *menuTextLabel = nullptr;
    QLabel *titleIconLabel = nullptr;

signals:
    void update_signal(int code);

public slots:
    void update_slot(int code);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void SystemInit();
    void LabelInit();
    void MenuInit();
    void FirstPageShow();
    void clearRows(int hideMarks);
    void showPageNumber(int page, int count);
    void SubMenuWidgetInit(int menuState);
    void handleKey(int key);
    int entryCount() const;

    QPalette whiteTextPalette;
};

#endif // BOOKSHELF_H
