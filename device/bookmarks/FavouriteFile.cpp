/*
 * Feeds the favourites into the nine-row frame and acts on its keys. The frame asks for the count
 * and for entries by number, keeps the chosen one in curEntry, then calls openEntry in normal mode
 * or carryOutSelection in a marking mode. Marks are remembered as folder/name paths, which are
 * split into records again for removal. The static menu actions find the screen through
 * FavouriteFileWidget.
 */
#include "FavouriteFile.h"

#include <QDebug>
#include <QFileInfo>

#include "BookmarkScreenHooks.h"
#include "BookmarkScreenStyle.h"
#include "DeviceRoot.h"
#include "FavouriteFileInfoHandle.h"
#include "FavouriteRecentHooks.h"
#include "FileOpenInfoHandle.h"
#include "MainWindow.h"
#include "ScreenOpeners.h"

namespace {

const NineRowListLook favouriteFileLook = {FavouriteFile::Status,
                                           "FavouriteFile",
                                           "QObject",
                                           QT_TRANSLATE_NOOP("QObject", "Favorites"),
                                           ":/image/white_favourites.png",
                                           18};

// The names are held one character a byte; the file on the storage is the
// one those bytes name.
// The favourites name files by their device paths (below the mount points), which
// lie below the device root.
bool favouriteFileExists(const QString &path) {
    // The path is tried as held, then decoded from its bytes, then mapped below the device root;
    // one hit is enough.
    return QFileInfo::exists(path) || QFileInfo::exists(BookmarkScreenStyle::shown(path)) ||
           QFileInfo::exists(QString::fromStdString(DeviceRoot::map(path.toStdString())));
}

FavouriteFile *favouriteFileScreen() {
    // Null when the widget is unset or of another class, which turns the static actions below into
    // no-ops.
    return qobject_cast<FavouriteFile *>(FavouriteFileWidget);
}

} // namespace

FavouriteFile::FavouriteFile(QWidget *parent, Qt::WindowFlags flags)
    : NineRowListScreen(favouriteFileLook, parent, flags) {
    qDebug() << "FavouriteFileInit";
    // Called here and not in the base constructor, because it uses readEntryCount and readEntry,
    // which reach this class only once the base part is built.
    buildScreen();
}

FavouriteFile::~FavouriteFile() = default;

int FavouriteFile::readEntryCount() {
    int count = 0;
    favouriteFileInfoHandle.countFavouriteFiles(count);
    return count;
}

void FavouriteFile::readEntry(FileInfoRecord &record, int n) {
    favouriteFileInfoHandle.readFavouriteFileRecord(record, n);
}

QString FavouriteFile::selectionKey() const {
    // Must stay the reverse of recordOfPath, which splits at the last slash: DeleteMarkedFiles
    // rebuilds the record from this text.
    return curEntry.fileDir + QLatin1Char('/') + curEntry.fileName;
}

FavouriteFile::Kind FavouriteFile::kindOf(const QString &fileName) {
    // Lower-casing makes "A.JPG" a Picture; ".tiff" needs the five-character ending. A name that
    // matches no ending below, or has none, becomes a Book.
    const QString ext4 = fileName.right(4).toLower();
    const QString ext5 = fileName.right(5).toLower();
    if (ext4 == QLatin1String(".bmp") || ext4 == QLatin1String(".gif") ||
        ext4 == QLatin1String(".png") || ext4 == QLatin1String(".jpg") ||
        ext5 == QLatin1String(".tiff")) {
        return Kind::Picture;
    }
    if (ext4 == QLatin1String(".vqk") || ext4 == QLatin1String(".vqc") ||
        ext4 == QLatin1String(".vqs")) {
        return Kind::Package;
    }
    if (ext4 == QLatin1String(".mp3")) {
        return Kind::Music;
    }
    return Kind::Book;
}

// Relies on selectRow having read the row's entry into curEntry.
void FavouriteFile::openEntry(int row) {
    FavouriteRecentHooks &hooks = favouriteRecentHooks();
    const QString path = curEntry.fileDir + QLatin1Char('/') + curEntry.fileName;
    qDebug() << "FileHandleManage" << __LINE__ << "ExtName" << curEntry.fileName.right(4).toLower();
    if (!favouriteFileExists(path)) {
        // The favourite stays: its card may come back.
        if (hooks.showMessage) {
            hooks.showMessage(46, tr("The file is not exist!!!"));
        }
        return;
    }
    switch (kindOf(curEntry.fileName)) {
    case Kind::Picture:
        // Rows count from 0, so the first row stores 2.
        HomeMarkPosition = row + 2;
        fileOpenInfoHandle.updateFileOpenInfoField(curEntry, QStringLiteral("1"), 3);
        if (hooks.openPhotoView) {
            hooks.openPhotoView(path);
        }
        break;
    case Kind::Package:
        if (bookmarkScreenHooks().openPackage) {
            bookmarkScreenHooks().openPackage(this, curEntry.fileName,
                                              curEntry.fileDir + QLatin1Char('/'));
        }
        break;
    case Kind::Music:
        if (hooks.setMusicName) {
            hooks.setMusicName(curEntry.fileDir, curEntry.fileName);
        }
        fileOpenInfoHandle.updateFileOpenInfoField(curEntry, QStringLiteral("1"), 3);
        break;
    case Kind::Book:
        HomeMarkPosition = row + 2;
        openBook(curEntry);
        break;
    }
}

void FavouriteFile::carryOutSelection() {
    if (selectMode == 4) {
        DeleteMarkedFiles();
    }
}

void FavouriteFile::DeleteMarkedFiles() {
    // Both limits are tested so that at() stays in range should the count and the list differ in
    // length.
    for (int i = 0; i < selectedCount && i < selectedKeys.size(); ++i) {
        favouriteFileInfoHandle.removeFavouriteFile(recordOfPath(selectedKeys.at(i)));
    }
    // Comes after the removals, since it drops selectedKeys and reads the count again.
    endSelection();
}

void FavouriteFile::runMenu() {
    runScreenMenu(22);
}

void FavouriteFile::selectForDelete() {
    if (FavouriteFile *screen = favouriteFileScreen()) {
        screen->startSelection(4);
    }
}

void FavouriteFile::gotoPageOfWidget(int page) {
    if (FavouriteFile *screen = favouriteFileScreen()) {
        screen->gotoPage(page);
    }
}
