#ifndef LISTWINDOW_H
#define LISTWINDOW_H

#include <QList>
#include <QPalette>
#include <QString>
#include <QWidget>

#include "FileInfoRecord.h"
#include "ShelfMarks.h"

class BookFace;
class FileLabel;
class MainMenu;
class QLabel;
class QKeyEvent;
class QPaintEvent;

// The list shelf: the books of the media index ("Books:", status 1) or the
// store packages found on the card and the flash (newspaper 6, finance 29,
// life 30), as ten rows a page, five covers with their details or nine
// covers. It starts as a 34 x 34 busy marker beside the chosen home item
// and loads its list 50 ms later, opening on the page last drawn for its
// kind. Row keys open an entry (a book in the reading window, a package in
// the package handler) or, in marking mode, mark it; key 10 opens the
// pop-up menu or adds the marked entries to the favourites.
class ListWindow : public QWidget {
    Q_OBJECT

public:
    ListWindow(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~ListWindow() override;

    static constexpr int RowCount = 10;
    static constexpr int FaceListCount = 5;
    static constexpr int FaceRollCount = 9;
    // The row keys, screen rows 1 to 10 from the top.
    static const int rowKeys[RowCount];

    // Set-up (in this order by ShelfInit).
    void ShelfInit();
    void SystemInit();
    void LabelInit();
    void MenuInit();
    void FaceListInit();
    void FaceRollInit();

    // Helpers of the page drawing.
    void BookFaceHide();
    void FaceRollHide();
    void clearRows(int alsoMarks);
    void showPageNumber(int page, int pages);

    // Runs the pop-up main menu modally.
    void SubMenuWidgetInit(int menuState, int menuParam);

    // The list load, the start page and the page drawing.
    void reloadList();
    int LatestEntryPage();
    void UpdateListWindowShow(int page);
    void BookFaceShow(int page);
    void BookFaceRollShow(int page);

    // Row actions and the end of a marking mode.
    void chooseRow(int k);
    void finishSelection();

    // The frame's menu actions: marking for the favourites, going to a page.
    void selectForFavourite();
    void gotoPage(int page);

    // The shelf kind: the status value current when the shelf was built.
    int shelfKind() const { return kind; }
    // Entries a page in the current view.
    int entriesPerPage() const;
    // Shows the picture on the label (none for an empty path) and records
    // it; the picture a label was last given (empty for none).
    static void showPicture(QLabel *label, const QString &path);
    static QString pictureOf(const QLabel *label);

    int curItem = 1;
    int curPage = 1;
    int selectMode = 0;
    FileInfoRecord curEntry;
    MainMenu *menuwidget = nullptr;
    int pageCount = 0;
    int entryCount = 0;
    QLabel *busyIconLabel = nullptr;
    QLabel *backLabel = nullptr;
    QLabel *menuIconLabel = nullptr;
    QString latestPath;
    FileLabel *rowCells[RowCount] = {};
    QLabel *rowMarks[RowCount] = {};
    QLabel *rowIcons[RowCount] = {};
    QLabel *rowStorageIcons[RowCount] = {};
    QLabel *rowOpenMarks[RowCount] = {};
    QLabel *detailTitleLabels[FaceListCount] = {};
    QLabel *detailAuthorLabels[FaceListCount] = {};
    QLabel *detailTypeLabels[FaceListCount] = {};
    QLabel *detailStorageLabels[FaceListCount] = {};
    QLabel *detailSizeLabels[FaceListCount] = {};
    BookFace *detailFaces[FaceListCount] = {};
    BookFace *rollFaces[FaceRollCount] = {};
    QLabel *rollNumberLabels[FaceRollCount] = {};
    QLabel *titleLabel = nullptr;
    QLabel *batteryLabel = nullptr;
    QLabel *sdMarkLabel = nullptr;
    QLabel *pageLabel = nullptr;
    QLabel *confirmLabel = nullptr;
    QLabel *doneLabel = nullptr;
    QLabel *musicMarkLabel = nullptr;
    QLabel *titleIconLabel = nullptr;
    int rowsOnPage = 0;
    QList<QString> packageList;
    QList<QString> selectedPaths;
    QList<QString> spareList;
    int selectedCount = 0;
    // One mark an entry (entry n at n - 1), made by the first page drawn in
    // a marking mode for the entry count of the list.
    ShelfMarks selectFlags;
    int viewMode = 0;
    QPalette whiteTextPalette;

signals:
    void update_signal(int code);

public slots:
    void ListWindow_slot();
    void update_slot(int code);
    void menu_slot(int action);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void handleKey(int key);
    // Shows or hides face-list entry i: its face and its five text lines.
    void setFaceListSlotVisible(int i, bool shown);
    void rowAction(int k);
    void backToPrevious();
    // The marks of the current list: made afresh when missing or when the
    // entry count changed since they were made; true when marks exist.
    bool prepareMarks();
    void setRowMark(QLabel *mark, int entry);
    void startMarkingBar();
    // The path of entry n (1-based) of a package shelf, empty outside the list.
    QString packagePath(int entry) const;
    int kind = 0;
};

#endif // LISTWINDOW_H
