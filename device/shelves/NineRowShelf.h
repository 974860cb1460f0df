#ifndef NINEROWSHELF_H
#define NINEROWSHELF_H

#include <QList>
#include <QPalette>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "NineRowList.h"
#include "ShelfMarks.h"

class FileLabel;
class QLabel;

// What the book shelf and the newspaper shelf share: a frameless screen of
// nine rows a page (an entry's name and where it lies) under the black
// title bar, the page number, the row marks beside the side keys, the
// paging keys with wrap-around, the marking mode in which the row keys mark
// entries and key 10 adds them to the favourites, the pop-up menu on key 5,
// the back key and the frame's status refresh. A shelf says where its
// entries come from and how one opens.
class NineRowShelf : public QWidget, public NineRowList {
    Q_OBJECT

public:
    static constexpr int RowsOnPage = Rows;

    // How a shelf differs: its status, its pop-up menu's kind, its title
    // picture, the marking modes it knows, where its row lines start with
    // BOOKSTACK 1, and whether key 5 leaves the key's end to the menu.
    struct Kind {
        int status;
        int menuKind;
        const char *titlePicture;
        bool deleteMarking; // mode 4 marks like mode 7, without an action
        int lineLeftList;   // the row lines' left end with BOOKSTACK 1
        bool menuEndsKey;   // the menu step has already ended the key
    };

    ~NineRowShelf() override;

    // The frame's menu actions: start marking for the favourites (mode 7)
    // on the current page; go to a page of the shelf.
    void selectForFavourite();
    void gotoPage(int page);

    // Opens (mode 0) or marks (the marking modes) the entry at page index
    // row; curItem holds its number.
    void chooseRow(int row);
    // Key 10 in a marking mode: mode 7 adds the marked entries to the
    // favourites (each once); the mode ends and page 1 shows.
    void finishSelection();

    int curItem = 1;
    int curPage = 1;
    int selectMode = 0;
    int pageCount = 0;
    int rowsOnPage = 0;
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
    NineRowShelf(const Kind &kind, QWidget *parent, Qt::WindowFlags flags);

    // The bar labels and row cells, then the first page; the shelf's
    // constructor calls it once its own members are ready.
    void buildShelf();
    // Draws a page (1 to pageCount; anything else changes nothing, or
    // empties the rows of an empty shelf).
    void showPage(int page);
    // Translates in the shelf's own context.
    QString translated(const char *text) const;

    // The shelf's entries: how many, the title, the page first shown, and
    // the folder and name of the entries of a page (the number read).
    virtual int entryCount() const = 0;
    virtual QString titleText() const = 0;
    virtual int firstPage() { return 1; }
    virtual int readPage(int page, QStringList &folders, QStringList &names) = 0;
    // A row key on an entry: ready the entry (false when there is none to
    // act on).
    virtual bool readyRow(int row) = 0;
    // The entry of the row key pressed last: its full path (empty for
    // none), and how it opens.
    virtual QString entryPath() const = 0;
    virtual void openEntry(int row) = 0;
    // Before the back key closes the shelf.
    virtual void leaving() {}

    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    QPalette whiteTextPalette;

private:
    void clearRows(int hideMarks);
    void showPageNumber(int page, int count);
    void showShelfMarkingBar(bool marking);
    void handleKey(int key);
    bool marking() const;

    Kind myKind;
};

#endif // NINEROWSHELF_H
