#ifndef BOOKMARKS_H
#define BOOKMARKS_H

#include <QByteArray>
#include <QList>
#include <QPalette>
#include <QString>
#include <QVector>
#include <QWidget>

#include "BaseDBObject.h"
#include "BookMarkInfo.h"
#include "FileInfoRecord.h"
#include "NineRowList.h"

struct BookmarkBarLabels;
class FileLabel;
class QLabel;
class QKeyEvent;
class QPaintEvent;

// One entry of the bookmarks list: a book with bookmarks (its key in the
// bookmark list and its number of bookmarks), an author or a series (its
// name and id).
struct BookMarksListRecord {
    QString name;
    int bookmarkCount = 0;
    int id = 0;
};

// The bookmarks screen (status 2): nine entries a page of one of three
// lists, fixed by BookMarksListMode when the screen is made: 0 the books
// that have bookmarks, 1 the authors and 2 the series of the books
// database of the shelf it was opened from. A row opens the bookmark
// detail screen; in the delete selection (from the pop-up menu of the
// first list) rows are marked and key 10 removes the marked books'
// bookmarks.
class BookMarks : public QWidget, public NineRowList {
    Q_OBJECT

public:
    static constexpr int kStatus = 2;
    static constexpr int kRows = Rows;
    static constexpr int kDeleteMode = 4;

    explicit BookMarks(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~BookMarks() override;

    void BookMarksInit();
    void BookMarksSystemInit();
    void LabelInit();
    void MenuInit();
    // Loads the list of the mode and draws page curPage.
    void loadList();
    void UpdateBookMarksShow(int page);
    void clearRows(int hideMarks);
    void showPageNumber(int page, int total);
    void chooseRow(int row);
    void SubMenuWidgetInit(int menuState, int menuParam);
    void deleteMarkedBookmarks();

    // The frame's menu actions on the screen.
    void selectForDelete();
    void gotoPage(int page);

    // State, for the frame and the tests.
    int mode() const { return listMode; }
    int page() const { return curPage; }
    int pages() const { return pageCount; }
    int item() const { return curItem; }
    int items() const { return itemCount; }
    int selection() const { return selectMode; }
    int selectionCount() const { return selectedCount; }
    const QList<QString> &selectedEntries() const { return selectedItems; }
    const QVector<BookMarksListRecord> &records() const { return listRecords; }
    FileLabel *rowCell(int row) const { return rowCells[row]; }
    QLabel *rowMark(int row) const { return rowMarks[row]; }
    QLabel *rowIcon(int row) const { return rowIcons[row]; }
    QLabel *rowBookmarkIcon(int row) const { return rowBookmarkIcons[row]; }
    const QString &rowMarkPicture(int row) const { return rowMarkPictures[row]; }
    QLabel *title() const { return titleLabel; }
    QLabel *pageNumber() const { return pageLabel; }
    QLabel *confirm() const { return confirmLabel; }
    QLabel *done() const { return doneLabel; }
    QLabel *refresh() const { return refreshLabel; }
    QLabel *menuIcon() const { return menuIconLabel; }
    QLabel *musicMark() const { return musicMarkLabel; }

public slots:
    void update_slot(int);

signals:
    void update_signal(int);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void readListSource();
    void readBookSections();
    void rowAction(int row);
    void setRowMark(int row, const QString &picture);
    BookmarkBarLabels barLabels() const;

    int curItem = 1;
    int curPage = 1;
    int itemCount = 0;
    int selectMode = 0;
    BookMarksListRecord curRecord;
    BookMarkInfo curBookmark;
    FileInfoRecord curBookmarkEntry;
    QVector<BookMarksListRecord> listRecords;
    DBObjectList dbRows;
    int pageCount = 0;
    int listMode = 0;
    QPalette whiteTextPalette;
    QLabel *backLabel = nullptr;
    QLabel *refreshLabel = nullptr;
    FileLabel *rowCells[kRows] = {};
    QLabel *rowMarks[kRows] = {};
    QLabel *rowIcons[kRows] = {};
    QLabel *rowBookmarkIcons[kRows] = {};
    QString rowMarkPictures[kRows];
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
    QList<QString> selectedItems;
    int selectedCount = 0;
    QByteArray selectFlags;
    bool selectFlagsMade = false;
};

#endif // BOOKMARKS_H
