/*
 * Shows one folder of a storage a page at a time and turns keys into opening, marking, deleting
 * and paging. readCurrentDir fills two parallel lists, names_ and folders_, and
 * UpdateFileBrowserShow draws a page from them; changes of folder, page, mode or mark end in that
 * redraw. The redraw also fills rowPaths, through which the rows act, so a row without a path does
 * nothing. The marks live in the global fileManage, not in the dialog, and outlast a change of
 * folder or page until they are cleared. Paths are kept as device paths and become host paths just
 * before the file system is asked.
 */
#include "FileBrowser.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include "DeviceRoot.h"
#include "EinkGlobals.h"
#include "ElidedLabel.h"
#include "FileInfoRecord.h"
#include "FileManage.h"
#include "FileNameCodec.h"
#include "FilePictureOpener.h"
#include "FileScreenHooks.h"
#include "FileSearchOperations.h"
#include "MainTimer.h"
#include "PictureScreenHooks.h"
#include "PictureScreenStyle.h"
#include "ScreenStatus.h"
#include "SearchGlobals.h"

namespace {

// Names and folders wider than their row end with "…".
QLabel *fileBrowserLabel(QWidget *parent, int x, int y, int w, int h, int points) {
    QLabel *label = new ElidedLabel(parent);
    label->setGeometry(x, y, w, h);
    label->setFont(QFont(QStringLiteral("msyh"), points, QFont::Normal));
    return label;
}

// The mapping works on bytes, so the name is encoded, mapped and decoded again. The result is for
// file system calls only; folder_ and rowPaths must keep the device form, which fileManage and the
// hooks are given.
QString fileBrowserHost(const QString &devicePath) {
    return FileNameCodec::fromBytes(DeviceRoot::map(FileNameCodec::toBytes(devicePath)));
}

QString fileBrowserSize(qint64 bytes) {
    if (bytes < 1024) {
        return QString::number(bytes) + QStringLiteral(" B");
    }
    if (bytes < 1024 * 1024) {
        return QString::number(double(bytes) / 1024.0, 'f', 1) + QStringLiteral(" KB");
    }
    return QString::number(double(bytes) / (1024.0 * 1024.0), 'f', 1) + QStringLiteral(" MB");
}

} // namespace

// Outside the unnamed namespace: the resource's initialiser is declared
// where it is used, and must name the global one.
static void fileBrowserUseIcons() {
    // A local static is initialised once, so the resource is registered by the first browser and
    // later ones skip it.
    static const bool registered = [] {
        Q_INIT_RESOURCE(files);
        return true;
    }();
    (void)registered;
}

// The order matters: the icons are registered and the labels made before the first page is drawn
// into them. Listing root_ first sets folder_, so the draw that follows does not list it a second
// time.
FileBrowser::FileBrowser(const QString &root, QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags), root_(root) {
    setWindowFlags(Qt::FramelessWindowHint);
    setBaseSize(600, 800);
    setPalette(PictureScreenStyle::screenPalette(palette()));
    UiFreshMode = 0;
    usePictureIcons();
    fileBrowserUseIcons();
    FileBrowserSystemInit();
    FileBrowserLabelInit();
    readCurrentDir(root_);
    UpdateFileBrowserShow(root_, 1);
}

FileBrowser::~FileBrowser() = default;

void FileBrowser::FileBrowserSystemInit() {
    currentPage = 1;
    handleMode = OpenMode;
    SystemCurStatusFlag = kStatus;
}

void FileBrowser::FileBrowserLabelInit() {
    const QPalette white = PictureScreenStyle::whitePalette(palette());
    titleLabel = fileBrowserLabel(this, 20, 15, 330, 36, 24);
    titleLabel->setPalette(white);
    titleLabel->setText(tr("File Explorer"));
    confirmLabel = fileBrowserLabel(this, 400, 20, 180, 30, 16);
    confirmLabel->setPalette(white);
    confirmLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    confirmLabel->setText(tr("confirm"));
    confirmLabel->hide();
    folderLabel = fileBrowserLabel(this, 20, 80, 560, 30, 16);
    pageLabel = fileBrowserLabel(this, 65, 765, 200, 20, 18);
    // The row labels are made once and reused for every page; a redraw changes their text, picture
    // and visibility, and placeCaption their geometry.
    for (int i = 0; i < kRows; ++i) {
        iconLabels[i] = PictureScreenStyle::picture(this, 20, rowTop(i), 44, 44, QString());
        iconLabels[i]->hide();
        captionLabels[i] = fileBrowserLabel(this, 75, rowTop(i), 470, 26, 18);
        detailLabels[i] = fileBrowserLabel(this, 75, rowTop(i) + 26, 470, 22, 14);
        markLabels[i] =
            PictureScreenStyle::picture(this, MarkLeft, markTop(i), MarkSize, MarkSize, clearBox());
        markLabels[i]->hide();
    }
}

void FileBrowser::readCurrentDir(const QString &folder) {
    folder_ = folder;
    names_.clear();
    folders_.clear();
    const QDir dir(fileBrowserHost(folder));
    // Without QDir::Hidden, names that begin with a dot are left out. QDir::System adds links
    // whose target is gone and special files, so these can be seen and deleted too.
    const QFileInfoList found =
        dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System,
                          QDir::DirsFirst | QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &info : found) {
        const bool isFolder = info.isDir();
        // Only files are skipped, whatever the case of the suffix: "a.BMK" is left out, a folder
        // "a.bmk" stays. The skip comes before both appends, which keeps names_ and folders_ at
        // the same index for the same entry.
        if (!isFolder && info.suffix().toLower() == QLatin1String("bmk")) {
            continue;
        }
        names_.append(info.fileName());
        folders_.append(isFolder);
    }
    const int n = names_.size();
    pageCount = NineRowList::pageCount(n);
}

// A name with a line feed shows on two lines: its caption takes the room
// above and below the usual one, and its detail moves down, so that neither
// line is cut at the caption's edges.
void FileBrowser::placeCaption(int row, bool twoLines) {
    const int top = rowTop(row);
    if (twoLines) {
        // With two lines the caption runs from top - 9 to top + 33, exactly where the detail
        // begins. The one-line case must set both geometries again, because the row may have held
        // a two-line name on the page before.
        captionLabels[row]->setGeometry(75, top - 9, 470, 42);
        detailLabels[row]->setGeometry(75, top + 33, 470, 22);
    } else {
        captionLabels[row]->setGeometry(75, top, 470, 26);
        detailLabels[row]->setGeometry(75, top + 26, 470, 22);
    }
}

// Clearing rowPaths is what disables a row: SelectFileBrowserItem returns on an empty path, so
// rows past the last entry cannot act on what an earlier page showed there.
void FileBrowser::ClearFileBrowserShow() {
    for (int i = 0; i < kRows; ++i) {
        rowPaths[i].clear();
        captionLabels[i]->clear();
        detailLabels[i]->clear();
        iconLabels[i]->hide();
        iconPictures[i].clear();
        markLabels[i]->hide();
    }
}

void FileBrowser::UpdateFileBrowserShow(const QString &folder, int page) {
    // The folder is listed only when it differs from the one held. After a change on the storage,
    // readCurrentDir must be called first, or the old entries are drawn again.
    if (folder != folder_) {
        readCurrentDir(folder);
    }
    folderLabel->setText(FileSearchOperations::displayFolder(folder_));
    ClearFileBrowserShow();
    if (pageCount == 0) {
        currentPage = 1;
        pageLabel->setText(tr("No File!"));
        return;
    }
    // currentPage takes only a page that exists, since SelectFileBrowserItem computes entry
    // indexes from it.
    if (page < 1 || page > pageCount) {
        return;
    }
    currentPage = page;
    pageLabel->setText(pageText(page, pageCount));
    const bool marking = handleMode != OpenMode;
    confirmLabel->setVisible(marking);
    for (int i = 0; i < kRows; ++i) {
        // With nine rows, row 2 of page 3 is entry 2 * 9 + 2 = 20. In a folder of 20 entries the
        // last index is 19, so the loop stops there and the remaining rows stay cleared.
        const int at = (page - 1) * kRows + i;
        if (at >= names_.size()) {
            break;
        }
        const QString &name = names_.at(at);
        // The path is built from the name as listed; the displayed form goes to the caption only
        // and must not be used to reach the file.
        rowPaths[i] = folder_ + QLatin1Char('/') + name;
        const QString caption = FileNameCodec::displayed(name);
        placeCaption(i, caption.contains(QLatin1Char('\n')));
        captionLabels[i]->setText(caption);
        iconPictures[i] = folders_.at(at) ? QStringLiteral(":/image/filebrowser-folder.png")
                                          : QStringLiteral(":/image/filebrowser-file.png");
        iconLabels[i]->setPixmap(QPixmap(iconPictures[i]));
        iconLabels[i]->show();
        if (folders_.at(at)) {
            detailLabels[i]->setText(tr("Folder"));
        } else {
            // The size is read at each draw rather than kept from the listing, and for a link it
            // is that of the file it leads to.
            detailLabels[i]->setText(
                fileBrowserSize(QFileInfo(fileBrowserHost(rowPaths[i])).size()));
        }
        // Folders get no box in FavouriteMode, which matches SelectFileBrowserItem, where they
        // cannot be marked.
        if (marking && !(handleMode == FavouriteMode && folders_.at(at))) {
            markLabels[i]->setPixmap(QPixmap(markPicture(true, fileManage.isMarked(rowPaths[i]))));
            markLabels[i]->show();
        }
    }
}

// Choosing the current mode again keeps its marks, and so does a change to OpenMode, which the
// paste passes through before it uses them.
void FileBrowser::setHandleMode(int mode) {
    if ((mode == DeleteMode || mode == FavouriteMode) && mode != handleMode) {
        // Marks made for another purpose, perhaps in another folder, must
        // not be deleted or added unseen.
        fileManage.clearMarks();
    }
    handleMode = mode;
    UpdateFileBrowserShow(folder_, currentPage);
}

// In an empty folder pageCount is 0, so no page number passes the test.
void FileBrowser::gotoPage(int page) {
    if (page >= 1 && page <= pageCount) {
        UpdateFileBrowserShow(folder_, page);
    }
}

// The folder is listed again even when nothing was made. The new entry is sorted in by name, so it
// may be on another page than the one shown.
bool FileBrowser::newFolder(const QString &name) {
    const bool made = fileManage.makeFolder(folder_, name);
    readCurrentDir(folder_);
    UpdateFileBrowserShow(folder_, qMin(currentPage, qMax(pageCount, 1)));
    return made;
}

// The path is cut at its last slash: "/a/b/c.txt" gives folder "/a/b" and name "c.txt". The file
// may have gone since the page was drawn, so its existence is checked before a reader is chosen.
void FileBrowser::openFile(const QString &path) {
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const QString folder = path.left(slash);
    const QString name = path.mid(slash + 1);
    const FileScreenHooks &hooks = fileScreenHooks();
    if (!QFileInfo::exists(fileBrowserHost(path))) {
        hooks.message(17);
        return;
    }
    // The order ends in a default: a kind that is none of the three named goes to openEbook. The
    // package hook differs from the others in taking the name first and the folder with a closing
    // slash.
    const QString kind = categoryOfFile(path);
    if (kind == QLatin1String("Pictures:")) {
        openFilePicture(path);
    } else if (kind == QLatin1String("Music:")) {
        if (hooks.playMusic) {
            hooks.playMusic(folder, name);
        }
    } else if (kind == QLatin1String("VQ Book Store:")) {
        if (hooks.openPackage) {
            hooks.openPackage(name, folder + QLatin1Char('/'));
        }
    } else if (hooks.openEbook) {
        hooks.openEbook(folder, name);
    }
}

// The row must be from 0 to kRows - 1, as it indexes rowPaths unchecked. Depending on the mode the
// row opens its entry or toggles its mark, and a toggle is followed by a redraw so that the box
// shows the new state.
void FileBrowser::SelectFileBrowserItem(int row) {
    const int at = (currentPage - 1) * kRows + row;
    if (rowPaths[row].isEmpty() || at >= names_.size()) {
        return;
    }
    const QString path = rowPaths[row];
    const bool isFolder = folders_.at(at);
    // Modes 5 and 6 enter folders as OpenMode does but do nothing on a file.
    if (handleMode == OpenMode || handleMode == 5 || handleMode == 6) {
        if (isFolder) {
            // A linked folder is entered only when it leads to a folder on
            // a storage.
            if (!FileManage::confinedFolder(path).isEmpty()) {
                UpdateFileBrowserShow(path, 1);
            }
        } else if (handleMode == OpenMode) {
            openFile(path);
        }
        return;
    }
    if (handleMode == FavouriteMode && isFolder) {
        return;
    }
    fileManage.toggleMark(path);
    UpdateFileBrowserShow(folder_, currentPage);
}

// The mode is set before the redraw so that the boxes and the confirm label go. The marks are not
// touched; callers that are done with them clear them first.
void FileBrowser::leaveMarking() {
    handleMode = OpenMode;
    readCurrentDir(folder_);
    // Deleting may have removed the last page, so the page is limited to the new count: page 3 of
    // what are now 2 pages becomes 2, and an emptied folder gives 1.
    UpdateFileBrowserShow(folder_, qMin(currentPage, qMax(pageCount, 1)));
}

void FileBrowser::deleteMarkedEntries() {
    bool failed = false;
    for (const QString &path : fileManage.markedPaths()) {
        // The deletion stands before the "||" so that it runs for each marked entry, even after an
        // earlier one has failed.
        failed = !fileManage.deleteEntry(path) || failed;
    }
    fileManage.clearMarks();
    fileManage.rebuildMediaIndex();
    leaveMarking();
    // One warning covers the whole batch, after the marks are gone and the list is redrawn.
    if (failed) {
        fileScreenHooks().message(46, tr("Warning:deleting File fail!!!"));
    }
}

// The marks made in this mode are files only, so each path splits into the folder and the file
// name that addToFavourites takes.
void FileBrowser::addMarkedToFavourites() {
    for (const QString &path : fileManage.markedPaths()) {
        const int slash = path.lastIndexOf(QLatin1Char('/'));
        addToFavourites(path.left(slash), path.mid(slash + 1));
    }
    fileManage.clearMarks();
    leaveMarking();
}

void FileBrowser::closeBrowser() {
    popScreenStatus();
    UiFreshMode = 0;
    close();
    emit update_signal(1);
}

void FileBrowser::update_slot(int) {
    // A refresh is asked for only while this screen has the status and no delayed refresh is
    // pending.
    if (SystemCurStatusFlag != kStatus || UiNeedDelayFresh == 1) {
        return;
    }
    UiFreshMode = 2;
}

// beginKey and endKey enclose the handling, so a branch must not return early. delayFresh goes to
// endKey; it is false for keys without a meaning here and for the plain repaint of key 10.
void FileBrowser::keyPressEvent(QKeyEvent *event) {
    beginKey();
    const int key = event->key();
    bool delayFresh = true;
    const int row = rowOfKey(key);
    if (row >= 0) {
        SelectFileBrowserItem(row);
    } else if (key == 5) {
        SlotpressBusy = 0;
        MainTimer::startMainTimer();
        if (fileScreenHooks().runMainMenu) {
            fileScreenHooks().runMainMenu(0, kStatus);
        }
    } else if (key == 10) {
        if (handleMode == DeleteMode) {
            deleteMarkedEntries();
        } else if (handleMode == FavouriteMode) {
            addMarkedToFavourites();
        } else if (handleMode == CutMode || handleMode == CopyMode) {
            // The marks stay for the paste; the rows open folders again so
            // that the reader can go where the entries are to be pasted.
            leaveMarking();
        } else {
            UiFreshMode = 0;
            repaint();
            delayFresh = false;
        }
    } else if (key == 11) {
        // The slash in the prefix test keeps "/a/b2" from counting as below "/a/b". A folder
        // outside the root closes the browser as well, so going up cannot climb past the storage's
        // top.
        if (folder_ == root_ || !folder_.startsWith(root_ + QLatin1Char('/'))) {
            closeBrowser();
        } else {
            UiFreshMode = 0;
            UpdateFileBrowserShow(folder_.left(folder_.lastIndexOf(QLatin1Char('/'))), 1);
        }
    } else if (key == 14 || key == 15) {
        // The page is turned in a copy; UpdateFileBrowserShow sets currentPage once it has
        // accepted the number.
        int next = currentPage;
        turnPage(key, next, pageCount);
        UiFreshMode = 0;
        UpdateFileBrowserShow(folder_, next);
    } else {
        delayFresh = false;
    }
    endKey(delayFresh);
}

void FileBrowser::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    paintBars(painter, false, 20);
}
