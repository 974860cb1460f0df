#ifndef FILEBROWSER_H
#define FILEBROWSER_H

#include <QDialog>
#include <QString>
#include <QStringList>

#include <cstdint>

#include "NineRowList.h"

class QLabel;

// The file browser: the entries of a folder of the card or the internal
// flash, folders first, nine a page; hidden entries and bookmark files are
// not shown. A row enters its folder or opens its file by kind; key 11
// goes up a folder and, at the storage's top, closes the browser. In a
// marking mode (1 cut, 2 copy, 4 delete, 7 favourites; set from the pop-up
// menu) rows are marked in the file operations' list, and key 10 deletes
// the marked entries (mode 4) or adds the marked files to the favourites
// (mode 7); in the copy and cut modes it ends the marking, the marks kept
// for the paste. Folders are device paths. Status 5.
class FileBrowser : public QDialog, public NineRowList {
    Q_OBJECT

public:
    static constexpr int32_t kStatus = 5;
    static constexpr int kRows = Rows;
    enum HandleMode { OpenMode = 0, CutMode = 1, CopyMode = 2, DeleteMode = 4, FavouriteMode = 7 };

    // root: the mount point of the card or of the internal flash.
    FileBrowser(const QString &root, QWidget *parent = nullptr,
                Qt::WindowFlags flags = Qt::WindowFlags());
    ~FileBrowser() override;

    const QString &rootFolder() const { return root_; }
    const QString &currentFolder() const { return folder_; }
    int page() const { return currentPage; }
    int pages() const { return pageCount; }
    int mode() const { return handleMode; }
    // The entries of the folder as shown, in order (names).
    const QStringList &entries() const { return names_; }
    // The path of row i of the page shown, empty for an empty row.
    const QString &rowPath(int i) const { return rowPaths[i]; }
    QLabel *captionLabel(int i) const { return captionLabels[i]; }
    QLabel *detailLabel(int i) const { return detailLabels[i]; }
    QLabel *markLabel(int i) const { return markLabels[i]; }
    // The icon of row i: a folder or a file picture, empty for an empty row.
    QLabel *iconLabel(int i) const { return iconLabels[i]; }
    const QString &iconPicture(int i) const { return iconPictures[i]; }
    QLabel *pageNumberLabel() const { return pageLabel; }

    // Lists the folder again: entries, their count and the page count.
    void readCurrentDir(const QString &folder);
    // Draws a page (1-based) of a folder, listing it first when it is not
    // the one shown.
    void UpdateFileBrowserShow(const QString &folder, int page);
    // The menu's operations: a marking mode (marks of another kind are
    // dropped; the copy and cut empty them themselves), a page number, a
    // new folder in the folder shown.
    void setHandleMode(int mode);
    void gotoPage(int page);
    bool newFolder(const QString &name);

public slots:
    void update_slot(int);

signals:
    void update_signal(int);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void FileBrowserSystemInit();
    void FileBrowserLabelInit();
    void ClearFileBrowserShow();
    // Sets a row's caption and detail for a name of one line or of two.
    void placeCaption(int row, bool twoLines);
    void SelectFileBrowserItem(int row);
    void openFile(const QString &path);
    void deleteMarkedEntries();
    void addMarkedToFavourites();
    void leaveMarking();
    void closeBrowser();

    QString root_;
    QString folder_;
    QStringList names_;
    QList<bool> folders_;
    int32_t currentPage = 1;
    int32_t pageCount = 0;
    int32_t handleMode = OpenMode;
    QString rowPaths[kRows];
    QLabel *titleLabel = nullptr;
    QLabel *folderLabel = nullptr;
    QLabel *pageLabel = nullptr;
    QLabel *confirmLabel = nullptr;
    QLabel *captionLabels[kRows] = {};
    QLabel *detailLabels[kRows] = {};
    QLabel *markLabels[kRows] = {};
    QLabel *iconLabels[kRows] = {};
    QString iconPictures[kRows];
};

#endif // FILEBROWSER_H
