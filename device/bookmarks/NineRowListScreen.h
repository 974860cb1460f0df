#ifndef NINEROWLISTSCREEN_H
#define NINEROWLISTSCREEN_H

#include <QByteArray>
#include <QDialog>
#include <QPalette>
#include <QString>
#include <QStringList>

#include "FileInfoRecord.h"
#include "NineRowList.h"

class FileLabel;
class QLabel;

// What tells the list screens of files apart: the status value, the
// translation context of their texts, the title and its picture.
struct NineRowListLook {
    int status;
    const char *context;      // translation context of confirm, Menu, No File!
    const char *titleContext; // translation context of the title
    const char *title;
    const char *titlePicture;
    int pageFontSize;
};

// The favourites and recent-books screens share this frame: a frameless
// full-screen dialog listing nine files a page (name, and where it lies),
// the black title bar with its pictures, the page number, the row marks,
// the paging keys with wrap-around, the marking modes (a row key toggles
// the row's mark, key 10 carries the marking out) and the frame's update
// slot. A screen supplies where its entries come from and what a row key
// and key 10 do.
class NineRowListScreen : public QDialog, public NineRowList {
    Q_OBJECT

public:
    static constexpr int RowsPerPage = Rows;

    ~NineRowListScreen() override;

    // The page redraw (1-based page; another page leaves what is shown).
    void showPage(int page);
    // The frame's go-to-page action: pages 1 to the page count.
    void gotoPage(int page);
    // The frame's marking actions: mode 4 delete, 7 add to favourites. A
    // switch from one marking mode to the other starts a fresh selection.
    void startSelection(int mode);

    int page() const { return curPage; }
    int pages() const { return pageCount; }
    int mode() const { return selectMode; }
    int count() const { return entryCount; }
    int item() const { return curItem; }
    const QStringList &selection() const { return selectedKeys; }
    int selectionCount() const { return selectedCount; }
    QString titleText() const;
    QString pageText() const;
    QString rowCaption(int row) const;
    QString rowDetail(int row) const;
    // The row mark's picture and whether it shows.
    QString markPicture(int row) const { return markPictures[row]; }
    bool markShown(int row) const;
    // The file-kind picture (rows with pictures only when BOOKSTACK is 1).
    QString iconPicture(int row) const { return iconPictures[row]; }
    bool iconShown(int row) const;
    // The confirm text and done picture of a marking mode show.
    bool selectionBarShown() const;

    // A name or location as the records hold it, shown as the File Explorer
    // shows the file's name.
    static QString displayText(const QString &stored);
    // The row caption of a file name: the whole name, or (the rows with
    // file-kind pictures) the name without its last extension; a name
    // without a dot shows whole.
    static QString captionOf(const QString &fileName, bool withoutExtension);
    // Where a folder lies as the reader sees it: "/sd/..." on the card,
    // "/flash/..." anywhere else, without a trailing "/".
    static QString locationOf(const QString &folder);
    // ":/image/<extension>.png" when the resources hold it, else
    // ":/image/unknowfile.png".
    static QString typePictureOf(const QString &fileName);
    // The folder (up to the last "/") and the file name of a path.
    static FileInfoRecord recordOfPath(const QString &path);

public slots:
    void update_slot(int);

signals:
    void update_signal(int);

protected:
    NineRowListScreen(const NineRowListLook &look, QWidget *parent, Qt::WindowFlags flags);

    // Builds the labels and draws the first page; the screen's constructor
    // calls it once its own members are ready.
    void buildScreen();

    // How many entries there are, read from their file.
    virtual int readEntryCount() = 0;
    // Entry n (1-based) into record.
    virtual void readEntry(FileInfoRecord &record, int n) = 0;
    // A row key in the normal mode, with curEntry holding the row's entry.
    virtual void openEntry(int row) = 0;
    // What a marked entry is remembered by in the selection.
    virtual QString selectionKey() const = 0;
    // Key 10 in a marking mode: what the marks ask for.
    virtual void carryOutSelection() = 0;
    // Key 5.
    virtual void runMenu() = 0;
    // A key the frame does not know; true when the screen used it.
    virtual bool otherKey(int key);
    // Key 16: false leaves the key busy until the polling timer's next tick.
    virtual bool releasesKey16() const { return true; }

    // Marks the row's entry, or takes its mark away (curItem and curEntry
    // hold it).
    void toggleMark(int row);
    // Ends a marking mode: the selection dropped, the count read again from
    // the file, the normal look, page 1.
    void endSelection();
    void selectRow(int row);
    QString translated(const char *text) const;
    // Opens the entry's book in the reading window.
    static void openBook(const FileInfoRecord &entry);
    // Runs the pop-up main menu of a kind over the screen.
    static void runScreenMenu(int kind);

    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    NineRowListLook look;
    int curItem = 1;
    int curPage = 1;
    int pageCount = 0;
    int entryCount = 0;
    int selectMode = 0;
    int selectedCount = 0;
    QStringList selectedKeys;
    QByteArray selectFlags;
    bool selectFlagsMade = false;
    FileInfoRecord curEntry;

private:
    void labelInit();
    void menuInit();
    void clearRows(int hideMarks);
    void showPageNumber(int page, int pages);
    void fillRow(int row, int n);
    void setMark(int row, const QString &picture);
    void showBatteryPicture();
    MarkingBar markingBar() const;

    QPalette whiteTextPalette;
    QLabel *backLabel = nullptr;
    QLabel *refreshLabel = nullptr;
    QLabel *titleLabel = nullptr;
    QLabel *batteryLabel = nullptr;
    QLabel *sdMarkLabel = nullptr;
    QLabel *pageLabel = nullptr;
    QLabel *confirmLabel = nullptr;
    QLabel *doneLabel = nullptr;
    QLabel *titleIconLabel = nullptr;
    QLabel *menuIconLabel = nullptr;
    QLabel *menuTextLabel = nullptr;
    QLabel *musicMarkLabel = nullptr;
    FileLabel *rowCells[RowsPerPage] = {};
    QLabel *rowMarks[RowsPerPage] = {};
    QLabel *rowIcons[RowsPerPage] = {};
    QString markPictures[RowsPerPage];
    QString iconPictures[RowsPerPage];
};

#endif // NINEROWLISTSCREEN_H
