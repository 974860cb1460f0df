#ifndef BOOKMARKDESCRIPTION_H
#define BOOKMARKDESCRIPTION_H

#include <QByteArray>
#include <QPalette>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "BaseDBObject.h"
#include "BookMarkInfo.h"
#include "FileInfoRecord.h"

class BookFace_AT;
struct BookmarkBarLabels;
class FileLabel;
class QLabel;
class QKeyEvent;
class QPaintEvent;

// The bookmark detail screen (status 3): four entries a page of the
// bookmarks of one book (list mode 0), or of the books of one author (1)
// or series (2) with their covers. A row opens its book (at the bookmark's
// position), or, opened from the reading window, takes the open book to the
// bookmark; in the delete selection rows are marked and key 10 deletes the
// marked bookmarks.
class BookMarkDescription : public QWidget {
    Q_OBJECT

public:
    static constexpr int kStatus = 3;
    static constexpr int kRows = 4;
    static constexpr int kDeleteMode = 4;

    // enterFrom: 1 opened from the bookmarks list, 2 from the reading
    // window; path: the book (its base name is its key in the bookmark list).
    BookMarkDescription(int enterFrom, const QString &path, QWidget *parent = nullptr,
                        Qt::WindowFlags flags = Qt::WindowFlags());
    ~BookMarkDescription() override;

    void BookMarkDescriptionInit();
    void BookMarkDescriptionSystemInit();
    void BookMarkDescriptionButtonInit();
    void BookMarkDescriptionLabelInit();
    void BookMarkDescriptionListInit();
    void UpdateBookMarkDescriptionShow(int page);
    void ClearRows(int hideAll);
    void ShowPageNumber(int current, int total);
    void ShowBookInfo(BookMarkInfo book, int row);
    void HandleSelectedItem(int row);
    void DeleteSelectedItems();
    void ShowMainMenu(int type, int item);

    // The frame's menu action: the delete selection.
    void selectForDelete();

    // The bookmarks of the screen's book whose note holds text (case
    // sensitive), in bookmark order: the book's path onto paths and the
    // bookmark's page field onto pages. The lists are not emptied first.
    void searchNotes(const QString &text, QStringList &paths, QStringList &pages) const;

    // The caption line of a bookmark of the book file bookFile.
    static QString bookmarkCaption(const QString &bookFile, const QString &pages,
                                   const QString &zoomSize);
    // True for the page documents (PDF and DjVu), by the file's suffix.
    static bool isPageDocument(const QString &bookFile);

    // State, for the frame and the tests.
    int mode() const { return listMode; }
    int page() const { return filepageindex; }
    int pages() const { return markdiscriptotalpage; }
    int entries() const { return curBmkCount; }
    int entry() const { return fileindex; }
    int selection() const { return FileHandleFlag; }
    int enteredFrom() const { return EnterFromFlag; }
    const QString &bookKey() const { return bmkFileName; }
    const QStringList &selectedPaths() const { return seleteStrList; }
    int selectedCount() const { return seleteCount; }
    FileLabel *row(int r) const { return fileLabel[r]; }
    QLabel *rowMark(int r) const { return buttonImage[r]; }
    const QString &rowMarkPicture(int r) const { return buttonPictures[r]; }
    QLabel *rowIcon(int r) const { return bmkIcon[r]; }
    BookFace_AT *face(int r) const { return bookFace[r]; }
    QLabel *bookTitle(int r) const { return bookTitleLabel[r]; }
    QLabel *bookAuthor(int r) const { return bookAuthorLabel[r]; }
    QLabel *bookType(int r) const { return bookTypeLabel[r]; }
    QLabel *bookSize(int r) const { return bookSizeLabel[r]; }
    QLabel *bookPath(int r) const { return bookPathLabel[r]; }
    QLabel *title() const { return titleLabel; }
    QLabel *heading() const { return headLabel; }
    QLabel *pageNumber() const { return pageLabel; }
    QLabel *confirm() const { return confirmLabel; }
    QLabel *done() const { return doneImage; }
    QLabel *refresh() const { return refreshImage; }

public slots:
    void update_slot(int);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void rowKey(int row);
    BookmarkBarLabels barLabels() const;
    void setRowMark(int row, const QString &picture);

    int fileindex = 1;
    int filepageindex = 1;
    int FileHandleFlag = 0;
    BookMarkInfo curBookMarksInfo;
    FileInfoRecord curBmkFileInfo;
    QString bmkFileName;
    int curBmkCount = 0;
    QString bookFileName;
    int EnterFromFlag = 0;
    int listMode = 0;
    QLabel *bookTitleLabel[kRows] = {};
    QLabel *bookAuthorLabel[kRows] = {};
    QLabel *bookTypeLabel[kRows] = {};
    QLabel *bookPathLabel[kRows] = {};
    QLabel *bookSizeLabel[kRows] = {};
    BookFace_AT *bookFace[kRows] = {};
    DBObjectList bookRows;
    QLabel *titleLabel = nullptr;
    QLabel *returnImage = nullptr;
    QLabel *refreshImage = nullptr;
    FileLabel *fileLabel[kRows] = {};
    QLabel *buttonImage[kRows] = {};
    QString buttonPictures[kRows];
    QLabel *bmkIcon[kRows] = {};
    QLabel *headLabel = nullptr;
    QLabel *batteryLabel = nullptr;
    QLabel *sdLabel = nullptr;
    QLabel *pageLabel = nullptr;
    QPalette whitePalette;
    QLabel *confirmLabel = nullptr;
    QLabel *doneImage = nullptr;
    QLabel *musicLabel = nullptr;
    QLabel *menuImage = nullptr;
    QLabel *menuLabel = nullptr;
    QLabel *modeIcon = nullptr;
    QStringList seleteStrList;
    int seleteCount = 0;
    QByteArray seletestatus;
    bool seletestatusReady = false;
    int markdiscriptotalpage = 0;
};

#endif // BOOKMARKDESCRIPTION_H
