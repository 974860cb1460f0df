#ifndef NEWSPAPERSHELF_H
#define NEWSPAPERSHELF_H

#include <QByteArray>
#include <QList>

#include "NineRowShelf.h"

// The newspaper shelf (BOOKSTACK 0): the store packages (".vqk", in lower
// case) found on the card and then the flash when the screen is built,
// nine rows a page (file name and storage folder). A row key opens its
// package in the store-package handler; in the marking mode it marks the
// package, and key 10 adds the marked packages to the favourites.
class NewspaperShelf : public NineRowShelf {
    Q_OBJECT

public:
    explicit NewspaperShelf(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~NewspaperShelf() override;

    // Draws a page of the shelf.
    void UpdateNewspaperShelfShow(int page) { showPage(page); }

    // The packages' device paths, bytes as the file system names them.
    QList<QByteArray> packageList;
    // The row of the row key pressed last; -1 before any.
    int selectedRow = -1;

protected:
    int entryCount() const override { return packageList.size(); }
    QString titleText() const override;
    int readPage(int page, QStringList &folders, QStringList &names) override;
    bool readyRow(int row) override;
    QString entryPath() const override;
    void openEntry(int row) override;
};

#endif // NEWSPAPERSHELF_H
