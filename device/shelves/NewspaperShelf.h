#ifndef NEWSPAPERSHELF_H
#define NEWSPAPERSHELF_H

#include <QByteArray>
#include <QList>
#include <QPalette>
#include <QString>
#include <QWidget>

#include "ShelfMarks.h"

class FileLabel;
class QLabel;

// The newspaper shelf (BOOKSTACK 0): the store packages (".vqk", in lower
// case) found on the card and then the flash when the screen is built,
// nine rows a page (file name and storage folder). A row key opens its
// package in the store-package handler; in the marking mode it marks the
// package, and key 10 adds the marked packages to the favourites.
class NewspaperShelf : public QWidget {
    Q_OBJECT

public:
    static constexpr int RowsOnPage = 9;

    explicit NewspaperShelf(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~NewspaperShelf() override;

    // Draws a page (1 to pageCount; anything else changes nothing, or
    // empties the rows of an empty shelf).
    void UpdateNewspaperShelfShow(int page);

    // The frame's menu actions: start marking for the favourites on the
    // current page; go to a page of the shelf.
    void selectForFavourite();
    void gotoPage(int page);

    void chooseRow(int row);
    void finishSelection();

    int curItem = 1;
    int curPage = 1;
    int selectMode = 0;
    int pageCount = 0;
    int rowsOnPage = 0;
    // The packages' device paths, bytes as the file system names them.
    QList<QByteArray> packageList;
    int selectedRow = -1;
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

    QPalette whiteTextPalette;
};

#endif // NEWSPAPERSHELF_H
