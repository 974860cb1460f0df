// The list shelf's cover views: the face list (five entries a page with
// their details) and the face roll (nine covers a page).

#include <QLabel>

#include "BookFace.h"
#include "EinkGlobals.h"
#include "FileInfoRecord.h"
#include "FileOpenInfoHandle.h"
#include "ListWindow.h"
#include "ListWindowHooks.h"
#include "ListWindowText.h"
#include "ShelfLook.h"

namespace {

// One entry of a face page.
struct ListWindowFacesEntry {
    // Path used for the book information and the cover; numbering a name leaves it unchanged.
    QString path;
    QString name;
    // A book's folder is the record's own text; a package's folder keeps its trailing "/".
    QString folder;
    // The book record's marker text, read as a number to decide the open mark; empty for packages.
    QString marker;
};

// The entries of a page of n: from the "Books:" section, or from the
// package list (their names numbered by slot when numbered is set); the
// number found.
int listWindowFacesEntries(int kind, const QList<QString> &packages, int page, int n, bool numbered,
                           ListWindowFacesEntry *entries) {
    // Books are read from the stored records; other kinds are cut out of the list in memory. The
    // caller's array must have room for n entries.
    if (kind == 1) {
        QList<FileInfoRecord> records;
        const int count =
            fileOpenInfoHandle.readFileOpenInfoPage(records, QStringLiteral("Books:"), page, n);
        for (int i = 0; i < count; ++i) {
            entries[i] = {records[i].fileDir + QLatin1Char('/') + records[i].fileName,
                          records[i].fileName, records[i].fileDir, records[i].marker};
        }
        return count;
    }
    int count = 0;
    // The first index is n * (page - 1): with n = 5 and 12 packages, page 3 starts at 10 and
    // yields 2 entries. A page below 1 gives a negative start and so no entries.
    for (int at = n * (page - 1); count < n && at >= 0 && at < packages.size(); ++count, ++at) {
        const QString &path = packages[at];
        const int slash = path.lastIndexOf(QLatin1Char('/'));
        QString name = path.mid(slash + 1);
        if (numbered) {
            // The number is the slot on this page, so it starts again at 1 on the next page.
            name = QStringLiteral("%1 ").arg(count + 1) + name;
        }
        entries[count] = {path, name, path.left(slash + 1), QString()};
    }
    return count;
}

} // namespace

// Draws one page in three passes: reset the slots, read the entries, then fill the slots that have
// one. Entry i borrows the list row widgets at 2 * i, and those at 2 * i + 1 stay hidden.
void ListWindow::BookFaceShow(int page) {
    constexpr int n = FaceListCount;
    for (int i = 0; i < n; ++i) {
        setFaceListSlotVisible(i, true);
        rowMarks[2 * i + 1]->hide();
        rowStorageIcons[2 * i + 1]->hide();
        rowOpenMarks[2 * i + 1]->hide();
    }
    if (pageCount == 0) {
        pageLabel->setText(tr("No File!"));
    }
    // A page out of range leaves the drawn page and curItem as they are, unless the shelf is
    // empty, when the rows are cleared and the faces hidden.
    if (page < 1 || page > pageCount) {
        if (pageCount == 0) {
            clearRows(1);
            BookFaceHide();
        }
        return;
    }
    clearRows(0);
    showPageNumber(page, pageCount);
    // 1-based number of the page's first entry: page 3 gives 5 * 2 + 1 = 11. The marks below count
    // on from it.
    curItem = n * (page - 1) + 1;

    ListWindowFacesEntry entries[n];
    const int count = listWindowFacesEntries(kind, packageList, page, n, false, entries);
    if (kind == 1 && count > 0) {
        latestPath = entries[0].path;
    }
    // Every slot is emptied first, so a short last page keeps no text or marks of the page before.
    for (int i = 0; i < n; ++i) {
        detailTitleLabels[i]->clear();
        detailAuthorLabels[i]->clear();
        detailTypeLabels[i]->clear();
        detailSizeLabels[i]->clear();
        detailStorageLabels[i]->clear();
        rowMarks[2 * i]->hide();
        rowOpenMarks[2 * i]->hide();
        rowStorageIcons[2 * i]->hide();
        if (i >= count) {
            setFaceListSlotVisible(i, false);
        }
    }
    ListWindowHooks &hooks = listWindowHooks();
    for (int i = 0; i < count; ++i) {
        const ListWindowFacesEntry &entry = entries[i];
        const QString caption = listWindowShown(listWindowCaption(entry.name));
        detailTitleLabels[i]->setText(caption);
        detailFaces[i]->setTitle(caption);
        ShelfBookInfo info;
        hooks.getShelfBookInfo(entry.path, info, 1);
        if (kind == 1) {
            detailAuthorLabels[i]->setText(tr("Author") + QLatin1Char(' ') +
                                           (info.author == QLatin1String("Unknown Author")
                                                ? tr("Unknown Author")
                                                : listWindowShown(info.author)));
            detailSizeLabels[i]->setText(tr("Size:") + ShelfLook::kilobytes(info.fileSize));
        }
        detailTypeLabels[i]->setText(listWindowShown(listWindowExtension(entry.name)) +
                                     tr(" file"));
        // The covers stand where the book information stored them, as for
        // the face roll.
        detailFaces[i]->showCoverOf(info.bookId, entry.path);
        detailStorageLabels[i]->setText(listWindowShown(ShelfLook::locationText(entry.folder)));
        showPicture(rowStorageIcons[2 * i], ShelfLook::storagePicture(entry.folder));
        if (kind == 1) {
            // An empty or non-numeric marker fails the conversion and hides the open mark, as does
            // a marker of 0.
            bool number = false;
            const short opened = entry.marker.toShort(&number);
            rowOpenMarks[2 * i]->setVisible(number && opened != 0);
        }
        rowStorageIcons[2 * i]->show();
        setRowMark(rowMarks[2 * i], curItem + i);
    }
    update();
}

// Works like BookFaceShow, but cover i takes the row mark at i + 1, so marks 1 to 9 serve the nine
// covers and mark 0 stays hidden.
void ListWindow::BookFaceRollShow(int page) {
    constexpr int n = FaceRollCount;
    for (int i = 0; i < n; ++i) {
        rollFaces[i]->show();
        rollNumberLabels[i]->show();
    }
    for (int i = 0; i < RowCount; ++i) {
        rowStorageIcons[i]->hide();
        rowOpenMarks[i]->hide();
    }
    rowMarks[0]->hide();
    if (pageCount == 0) {
        pageLabel->setText(tr("No File!"));
    }
    if (page < 1 || page > pageCount) {
        if (pageCount == 0) {
            clearRows(1);
            FaceRollHide();
        }
        return;
    }
    clearRows(0);
    showPageNumber(page, pageCount);
    curItem = n * (page - 1) + 1;

    ListWindowFacesEntry entries[n];
    // Kinds 29 and 30 get the slot number in front of the title: the third cover of "a.vqs" is
    // titled "3 a".
    const int count =
        listWindowFacesEntries(kind, packageList, page, n, kind == 29 || kind == 30, entries);
    if (kind == 1 && count > 0) {
        latestPath = entries[0].path;
    }
    // Marks and number labels are hidden for the whole page and come back in the loop below just
    // for filled slots; covers are hidden only past the last entry.
    for (int i = 0; i < n; ++i) {
        rowMarks[i + 1]->hide();
        rollNumberLabels[i]->hide();
        if (i >= count) {
            rollFaces[i]->hide();
        }
    }
    ListWindowHooks &hooks = listWindowHooks();
    for (int i = 0; i < count; ++i) {
        const ListWindowFacesEntry &entry = entries[i];
        rollFaces[i]->setTitle(listWindowShown(listWindowCaption(entry.name)));
        ShelfBookInfo info;
        hooks.getShelfBookInfo(entry.path, info, 2);
        rollFaces[i]->showCoverOf(info.bookId, entry.path);
        setRowMark(rowMarks[i + 1], curItem + i);
        rollNumberLabels[i]->show();
    }
}
