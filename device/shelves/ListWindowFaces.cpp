// The list shelf's cover views: the face list (five entries a page with
// their details) and the face roll (nine covers a page).

#include <QFileInfo>
#include <QLabel>
#include <QPixmap>

#include "BookFace.h"
#include "CoverDBHandle.h"
#include "DeviceRoot.h"
#include "EinkGlobals.h"
#include "FileInfoRecord.h"
#include "FileOpenInfoHandle.h"
#include "ListWindow.h"
#include "ListWindowHooks.h"
#include "ListWindowText.h"

namespace {

void listWindowFacesPicture(QLabel *label, const QString &path) {
    label->setPixmap(QPixmap(path));
    label->setProperty("picture", path);
}

// The cover database of a shelf kind on the storage of a folder.
QString listWindowFacesCoverDatabase(int kind, const QString &folder) {
    const char *name = "bookcover.db";
    if (kind == 6) {
        name = "newspapercover.db";
    } else if (kind == 29) {
        name = "financecover.db";
    } else if (kind == 30) {
        name = "lifecover.db";
    }
    const std::string storage =
        listWindowOnCard(folder) ? DeviceRoot::sdCard() : DeviceRoot::flash();
    return QString::fromStdString(storage) + QStringLiteral("/quillocover/") + QLatin1String(name);
}

// One entry of a face page.
struct ListWindowFacesEntry {
    QString path;
    QString name;
    QString folder;
    QString marker;
};

} // namespace

// Draws one face's cover: the stored cover of the book, else the
// quillocover.bmp picture beside it, else the caption.
static void listWindowFacesCover(BookFace *face, int kind, const ListWindowFacesEntry &entry,
                                 const ShelfBookInfo &info) {
    if (info.bookId != 0) {
        QPixmap picture;
        CoverDBHandle covers;
        covers.readBookCoverImage(info.bookId, picture,
                                  listWindowFacesCoverDatabase(kind, entry.folder));
        face->setCover(picture, 1);
        return;
    }
    QString beside = entry.path + QStringLiteral("quillocover.bmp");
    if (!QFileInfo::exists(beside)) {
        beside = QString::fromStdString(DeviceRoot::map(beside.toStdString()));
    }
    face->loadCover(QFileInfo::exists(beside) ? beside : QString());
}

void ListWindow::BookFaceShow(int page) {
    constexpr int n = FaceListCount;
    for (int i = 0; i < n; ++i) {
        detailFaces[i]->show();
        detailTitleLabels[i]->show();
        detailAuthorLabels[i]->show();
        detailTypeLabels[i]->show();
        detailSizeLabels[i]->show();
        detailStorageLabels[i]->show();
        rowMarks[2 * i + 1]->hide();
        rowStorageIcons[2 * i + 1]->hide();
        rowOpenMarks[2 * i + 1]->hide();
    }
    if (pageCount == 0) {
        pageLabel->setText(tr("No File!"));
    }
    if (page < 1 || page > pageCount) {
        if (pageCount == 0) {
            clearRows(1);
            BookFaceHide();
        }
        return;
    }
    clearRows(0);
    showPageNumber(page, pageCount);
    curItem = n * (page - 1) + 1;

    ListWindowFacesEntry entries[n];
    int count = 0;
    if (kind == 1) {
        QList<FileInfoRecord> records;
        count = fileOpenInfoHandle.readFileOpenInfoPage(records, QStringLiteral("Books:"), page, n);
        for (int i = 0; i < count; ++i) {
            entries[i] = {records[i].fileDir + QLatin1Char('/') + records[i].fileName,
                          records[i].fileName, records[i].fileDir, records[i].marker};
        }
        if (count > 0) {
            latestPath = entries[0].path;
        }
    } else {
        for (; count < n && !packagePath(curItem + count).isEmpty(); ++count) {
            const QString path = packagePath(curItem + count);
            const int slash = path.lastIndexOf(QLatin1Char('/'));
            entries[count] = {path, path.mid(slash + 1), path.left(slash + 1), QString()};
        }
    }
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
            detailFaces[i]->hide();
            detailTitleLabels[i]->hide();
            detailAuthorLabels[i]->hide();
            detailTypeLabels[i]->hide();
            detailSizeLabels[i]->hide();
            detailStorageLabels[i]->hide();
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
            detailSizeLabels[i]->setText(tr("Size:") + QString::number(info.fileSize / 1024) +
                                         QLatin1Char('k'));
        }
        detailTypeLabels[i]->setText(listWindowShown(listWindowExtension(entry.name)) +
                                     tr(" file"));
        // The covers stand in the cover database of the shelf's kind, where
        // the book information stored them.
        listWindowFacesCover(detailFaces[i], kind, entry, info);
        detailStorageLabels[i]->setText(listWindowShown(listWindowStorageLine(entry.folder)));
        listWindowFacesPicture(rowStorageIcons[2 * i], listWindowStoragePicture(entry.folder));
        if (kind == 1) {
            bool number = false;
            const short opened = entry.marker.toShort(&number);
            rowOpenMarks[2 * i]->setVisible(number && opened != 0);
        }
        rowStorageIcons[2 * i]->show();
        setRowMark(rowMarks[2 * i], curItem + i);
    }
    update();
}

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
    int count = 0;
    if (kind == 1) {
        QList<FileInfoRecord> records;
        count = fileOpenInfoHandle.readFileOpenInfoPage(records, QStringLiteral("Books:"), page, n);
        for (int i = 0; i < count; ++i) {
            entries[i] = {records[i].fileDir + QLatin1Char('/') + records[i].fileName,
                          records[i].fileName, records[i].fileDir, records[i].marker};
        }
        if (count > 0) {
            latestPath = entries[0].path;
        }
    } else {
        for (; count < n && !packagePath(curItem + count).isEmpty(); ++count) {
            const QString path = packagePath(curItem + count);
            const int slash = path.lastIndexOf(QLatin1Char('/'));
            QString name = path.mid(slash + 1);
            if (kind == 29 || kind == 30) {
                name = QStringLiteral("%1 ").arg(count + 1) + name;
            }
            entries[count] = {path, name, path.left(slash + 1), QString()};
        }
    }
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
        listWindowFacesCover(rollFaces[i], kind, entry, info);
        setRowMark(rowMarks[i + 1], curItem + i);
        rollNumberLabels[i]->show();
    }
}
