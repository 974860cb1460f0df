/*
 * Shows the indexed pictures nine to a page and turns key presses into opening a picture or
 * marking it for the favourites. The constructor builds the labels and draws page 1; later draws
 * read one page of records and fill the nine rows from them. currentIndex has two roles: a page
 * draw sets it to the page's first entry, and a row key moves it to the chosen entry just before
 * that entry is handled. In selection mode the marks live in selectFlags by position in the whole
 * index, so they outlast page turns, while selectedPaths holds the paths that key 10 adds to the
 * favourites. Screens and actions outside the list are reached through pictureScreenHooks.
 */
#include "PhotoExplorer.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include "DeviceRoot.h"
#include "EinkGlobals.h"
#include "FileInfoRecord.h"
#include "FileNameCodec.h"
#include "FileOpenInfoCategory.h"
#include "FileOpenInfoHandle.h"
#include "MainTimer.h"
#include "PictureScreenHooks.h"
#include "PictureScreenStyle.h"
#include "ScreenStatus.h"

namespace {

// The count comes from this category number, but the records are read by the section name
// "Pictures:", so both must mean the same part of the index.
constexpr int kPhotoExplorerPicturesCategory = 3;

// The label belongs to parent, which deletes it. With points at 0 the inherited font stays, which
// suits labels that hold only a picture.
QLabel *photoExplorerLabel(QWidget *parent, int x, int y, int w, int h, int points) {
    QLabel *label = new QLabel(parent);
    label->setGeometry(x, y, w, h);
    if (points > 0) {
        label->setFont(QFont(QStringLiteral("msyh"), points, QFont::Normal));
    }
    return label;
}

QLabel *photoExplorerPicture(QWidget *parent, int x, int y, int w, int h, const QString &path) {
    return PictureScreenStyle::picture(parent, x, y, w, h, path);
}

// Names and folders as the records hold them, shown as the File Explorer
// shows them.
QString photoExplorerShown(const QString &stored) {
    return FileNameCodec::displayed(stored);
}

// Read from the index at each call, so it can differ from the count that pageCount was worked out
// from.
int photoExplorerPictureCount() {
    return fileOpenInfoCategories[kPhotoExplorerPicturesCategory].count;
}

} // namespace

// The order matters: whitePalette must exist before PhotoExplorerLabelInit hands it to labels, and
// the row labels from both init steps must exist before InitPhotoExplorerShow fills them.
PhotoExplorer::PhotoExplorer(QWidget *parent, Qt::WindowFlags flags) : QDialog(parent, flags) {
    setWindowFlags(Qt::FramelessWindowHint);
    setBaseSize(600, 800);
    setPalette(PictureScreenStyle::screenPalette(palette()));
    whitePalette = PictureScreenStyle::whitePalette(palette());
    UiFreshMode = 0;
    usePictureIcons();
    PhotoExplorerSystemInit();
    PhotoExplorerMenuInit();
    PhotoExplorerLabelInit();
    InitPhotoExplorerShow();
}

PhotoExplorer::~PhotoExplorer() = default;

void PhotoExplorer::PhotoExplorerSystemInit() {
    currentIndex = 1;
    currentPage = 1;
    handleMode = 0;
    selectedCount = 0;
    selectFlagsReady = false;
    // update_slot does nothing unless this flag still holds this screen's status.
    SystemCurStatusFlag = kStatus;
}

void PhotoExplorer::PhotoExplorerMenuInit() {
    const int layout = pictureScreenHooks().listLayout;
    for (int i = 0; i < 9; ++i) {
        markLabels[i] =
            photoExplorerPicture(this, MarkLeft, markTop(i), MarkSize, MarkSize, keyMark());
        markPictures[i] = keyMark();
        markLabels[i]->hide();
        // Type icons exist in layout 1 alone; in other layouts the pointers stay null, which is
        // why the clearing and drawing code tests them. Rows are 67 pixels apart, so the icons run
        // from 149 for row 0 to 685 for row 8.
        if (layout == 1) {
            typeLabels[i] = photoExplorerLabel(this, 20, 149 + 67 * i, 44, 44, 0);
            typeLabels[i]->hide();
        }
    }
    menuIconLabel =
        photoExplorerPicture(this, 547, 85, 40, 40, QStringLiteral(":/image/menu_image.png"));
    menuTextLabel = photoExplorerLabel(this, 490, 90, 60, 20, 18);
    menuTextLabel->setText(tr("Menu"));
}

void PhotoExplorer::PhotoExplorerLabelInit() {
    const PictureScreenHooks &hooks = pictureScreenHooks();
    returnLabel = photoExplorerPicture(this, 554, 746, 44, 44, hooks.returnImage());
    refreshLabel =
        photoExplorerPicture(this, 554, 10, 44, 44, QStringLiteral(":/image/refresh.png"));
    titleLabel = photoExplorerLabel(this, 68, 15, 300, 36, 24);
    titleLabel->setPalette(whitePalette);
    batteryLabel =
        photoExplorerPicture(this, 10, 767, 44, 18, hooks.batteryImage(usbConnectFlag == 1));
    sdLabel = photoExplorerPicture(this, 350, 20, 22, 28, QStringLiteral(":/image/sd.png"));
    // Set here once: update_slot refreshes the battery and music labels but not this one.
    sdLabel->setVisible(hooks.sdCardPresent);
    pageLabel = photoExplorerLabel(this, 65, 765, 200, 20, 18);
    if (hooks.bottomBar) {
        pageLabel->setPalette(whitePalette);
    }
    photoIconLabel =
        photoExplorerPicture(this, 12, 16, 44, 44, QStringLiteral(":/image/white_photo.png"));
    confirmLabel = photoExplorerLabel(this, 453, 20, 102, 30, 16);
    confirmLabel->setPalette(whitePalette);
    confirmLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    confirmLabel->setText(tr("confirm"));
    confirmLabel->hide();
    // Shares the right-hand spot at x 554 with refreshLabel, so it starts hidden; markingBar hands
    // both to showMarkingBar when selection starts and ends.
    doneLabel = photoExplorerPicture(this, 554, 18, 44, 44, QStringLiteral(":/image/done.png"));
    doneLabel->hide();
    musicLabel =
        photoExplorerPicture(this, 400, 13, 40, 40, QStringLiteral(":/image/white_music.png"));
    musicLabel->setVisible(hooks.musicPlaying);
    // Layout 1 moves the text right to clear the type icons, which span x 20 to 64.
    const int x = hooks.listLayout == 1 ? 80 : 65;
    for (int i = 0; i < 9; ++i) {
        // A row: its caption line over its detail line.
        captionLabels[i] = photoExplorerLabel(this, x, rowTop(i), 365, 26, 18);
        detailLabels[i] = photoExplorerLabel(this, x, rowTop(i) + 26, 365, 22, 14);
    }
}

void PhotoExplorer::InitPhotoExplorerShow() {
    titleLabel->setText(tr("Photo Explorer"));
    const int n = photoExplorerPictureCount();
    // Must be set before the first draw, which passes it to startPage. No other method here
    // assigns it, so gotoPage and page turning keep to the count found at construction.
    pageCount = NineRowList::pageCount(n);
    if (pageCount == 0) {
        pageLabel->setText(tr("No File!"));
    }
    UpdatePhotoExplorerShow(1);
}

void PhotoExplorer::ShowPageNumber(int current, int total) {
    pageLabel->setText(pageText(current, total));
}

// Dropping the paths along with the texts keeps rowPath from returning an entry of the page shown
// before. The marks stay visible unless hideMarks is 1.
void PhotoExplorer::ClearPhotoExplorerShow(int hideMarks) {
    for (int i = 0; i < 9; ++i) {
        itemPaths[i].clear();
        captionLabels[i]->setText(QString());
        detailLabels[i]->setText(QString());
        if (typeLabels[i] != nullptr) {
            typeLabels[i]->hide();
        }
        if (hideMarks == 1) {
            markLabels[i]->hide();
        }
    }
}

// Swaps the storage root for a short name. With a card root of "/mnt/sd", "/mnt/sd/a/b" becomes
// "/sd/a/b", and the root itself becomes "/sd/" because mid past the end gives nothing. The card
// is tried before the flash, so a card root lying under the flash root is still shown as the card.
QString PhotoExplorer::locationOf(const QString &folder) {
    // The card's folders, and the flash's, named as the device names them.
    // The index names them in the device's form; on a desktop the tests'
    // index may name them under the device root.
    for (const std::string &card : {DeviceRoot::sdCardMountPoint(), DeviceRoot::sdCard()}) {
        const QString prefix = QString::fromStdString(card);
        // The slash in the test keeps a sibling such as "/mnt/sd2" from passing for a folder of
        // "/mnt/sd".
        if (folder == prefix || folder.startsWith(prefix + QLatin1Char('/'))) {
            return QStringLiteral("/sd/") + folder.mid(prefix.size() + 1);
        }
    }
    for (const std::string &flash : {DeviceRoot::flashMountPoint(), DeviceRoot::flash()}) {
        const QString prefix = QString::fromStdString(flash);
        if (folder.startsWith(prefix + QLatin1Char('/'))) {
            return QStringLiteral("/flash/") + folder.mid(prefix.size() + 1);
        }
    }
    // The flash root itself ends up here, since it has no slash after the prefix; the cut then
    // leaves nothing and the result is "/flash/".
    const QString flash = QString::fromStdString(DeviceRoot::flash());
    return QStringLiteral("/flash/") + folder.mid(flash.size() + 1);
}

// The path is kept beside the pixmap because a QPixmap can't say which file it was loaded from;
// markPicture returns it.
void PhotoExplorer::setMark(int row, const QString &picture) {
    markPictures[row] = picture;
    markLabels[row]->setPixmap(QPixmap(picture));
}

void PhotoExplorer::UpdatePhotoExplorerShow(int page) {
    // The clearing is passed in as a callback, so startPage decides when the rows are emptied and
    // whether their marks go too. When it returns false, no records are read and currentIndex
    // keeps its value.
    if (!startPage(page, pageCount,
                   [this](bool hideMarks) { ClearPhotoExplorerShow(hideMarks ? 1 : 0); })) {
        return;
    }
    ShowPageNumber(page, pageCount);
    QList<FileInfoRecord> records;
    const int m =
        fileOpenInfoHandle.readFileOpenInfoPage(records, QStringLiteral("Pictures:"), page, 9);
    // A row key may have moved currentIndex to a chosen entry. It has to be back at the page's
    // first entry before the loop, which works out each row's flag from it.
    currentIndex = firstEntry(page);
    const bool layoutIcons = pictureScreenHooks().listLayout == 1;
    for (int i = 0; i < 9; ++i) {
        // A short last page leaves rows without a record. Testing the list's size as well as the
        // returned count keeps records.at(i) in range.
        if (i >= m || i >= records.size()) {
            markLabels[i]->hide();
            if (typeLabels[i] != nullptr) {
                typeLabels[i]->hide();
            }
            continue;
        }
        const QString &name = records.at(i).fileName;
        const QString &folder = records.at(i).fileDir;
        itemPaths[i] = folder + QLatin1Char('/') + name;
        const int dot = name.lastIndexOf(QLatin1Char('.'));
        // Layout 1 splits the name at its last dot: "a.b.JPG" gives the caption "a.b" and the type
        // picture ":/image/jpg.png". The extension is lowered because resource paths are
        // case-sensitive. Other layouts show the whole name.
        captionLabels[i]->setText(
            photoExplorerShown(layoutIcons ? (dot < 0 ? QString() : name.left(dot)) : name));
        detailLabels[i]->setText(photoExplorerShown(locationOf(folder)));
        // Relies on listLayout having been 1 at construction too, as that is when the type labels
        // are made.
        if (layoutIcons) {
            typeLabels[i]->setPixmap(
                QPixmap(QStringLiteral(":/image/%1.png")
                            .arg(dot < 0 ? QString() : name.mid(dot + 1).toLower())));
        }
        if (handleMode == 0) {
            setMark(i, keyMark());
        } else if (selectFlagsReady) {
            // Positions beyond the selection's size (the index grew) are
            // never selected.
            const int at = currentIndex + i - 1;
            setMark(i, NineRowList::markPicture(true, at >= 0 && at < selectFlags.size() &&
                                                          selectFlags.at(at) == 1));
        } else {
            // Reached once per selection, by the first filled row drawn after selection mode
            // begins. It makes one cleared flag for each picture in the index and shows the
            // marking bar; the rows after it take the branch above.
            selectFlagsReady = true;
            selectFlags = QByteArray(photoExplorerPictureCount(), '\0');
            setMark(i, clearBox());
            showMarkingBar(markingBar(), true, pictureScreenHooks().musicPlaying);
        }
        markLabels[i]->show();
        if (typeLabels[i] != nullptr) {
            typeLabels[i]->show();
        }
    }
}

// The caller must already have set currentIndex to this row's entry: it is handed to the photo
// view and also picks the flag to toggle. The row number serves only the labels and the path.
void PhotoExplorer::SelectPhotoExplorerItem(int row) {
    PictureScreenHooks &hooks = pictureScreenHooks();
    if (handleMode == 0) {
        // The index can still list a file that is gone, so the file is checked before the view is
        // opened.
        if (QFileInfo::exists(pictureFilePath(itemPaths[row]))) {
            // PhotoView's constructor reads this to place its busy square, so it is set before
            // opening. The 2 skips the first two of its twelve row tops: row 0 gives index 2, top
            // 146, and row 8 gives index 10, top 682.
            hooks.openRowIndex = row + 2;
            if (hooks.openPhotoView) {
                hooks.openPhotoView(itemPaths[row], currentIndex);
            }
        } else if (hooks.showMessage) {
            hooks.showMessage(17);
        }
        return;
    }
    // Flags count from 0 and entries from 1, so entry 13 uses flag 12. An entry beyond the flags,
    // added to the index after they were made, can't be marked.
    const int at = currentIndex - 1;
    if (at < 0 || at >= selectFlags.size()) {
        return;
    }
    if (selectFlags.at(at) == 1) {
        selectFlags[at] = 0;
        setMark(row, clearBox());
        // The flag, the count and the path list change together, since the favourites step reads
        // the count and the list while page draws read the flags.
        --selectedCount;
        selectedPaths.removeAll(itemPaths[row]);
    } else {
        selectFlags[at] = 1;
        setMark(row, markedBox());
        ++selectedCount;
        selectedPaths.append(itemPaths[row]);
    }
}

void PhotoExplorer::AddPhotoCollectionToFavourites() {
    if (handleMode != kSelectionMode) {
        return;
    }
    for (int i = 0; i < selectedCount && i < selectedPaths.size(); ++i) {
        const QFileInfo info(selectedPaths.at(i));
        addToFavourites(info.absolutePath(), info.fileName());
    }
    // The whole selection is reset before the redraw: handleMode at 0 brings the plain key marks
    // back, and selectFlagsReady at false makes the next selection start with new flags.
    selectedCount = 0;
    selectedPaths.clear();
    selectFlags.clear();
    selectFlagsReady = false;
    handleMode = 0;
    currentPage = 1;
    showMarkingBar(markingBar(), false, pictureScreenHooks().musicPlaying);
    UpdatePhotoExplorerShow(1);
}

void PhotoExplorer::gotoPage(int page) {
    if (page > pageCount) {
        return;
    }
    currentPage = page;
    UpdatePhotoExplorerShow(page);
}

// Flags and marking bar are left to the redraw, which sets them up when they aren't ready. Calling
// this again during a selection keeps the marks already made.
void PhotoExplorer::selectForFavourite() {
    handleMode = kSelectionMode;
    UpdatePhotoExplorerShow(currentPage);
}

void PhotoExplorer::PhotoExplorerMenuShow(uint8_t state, uint8_t option) {
    // Done before the menu hook and not after it, so the busy flag is clear and the main timer
    // started while the menu runs.
    SlotpressBusy = 0;
    MainTimer::startMainTimer();
    if (pictureScreenHooks().runMainMenu) {
        pictureScreenHooks().runMainMenu(state, option);
    }
}

void PhotoExplorer::update_slot(int) {
    // Leaves the display alone while another screen is current or a delayed refresh is still due.
    if (SystemCurStatusFlag != kStatus || UiNeedDelayFresh == 1) {
        return;
    }
    UiFreshMode = 2;
    PictureScreenStyle::refreshBar(batteryLabel, musicLabel);
}

void PhotoExplorer::keyPressEvent(QKeyEvent *event) {
    beginKey();
    const int key = event->key();
    bool delayFresh = false;
    const int row = rowOfKey(key);
    if (row >= 0) {
        currentIndex = firstEntry(currentPage) + row;
        // Guards the empty rows of a short last page: with 20 pictures and a page starting at
        // entry 19, row 4 would be entry 23, so nothing is selected.
        if (currentIndex >= 1 && currentIndex <= photoExplorerPictureCount()) {
            SelectPhotoExplorerItem(row);
        }
        delayFresh = true;
    }
    switch (key) {
    case 5:
        PhotoExplorerMenuShow(6, 11);
        break;
    case 10:
        if (handleMode == kSelectionMode) {
            AddPhotoCollectionToFavourites();
        } else {
            UiFreshMode = 0;
            repaint();
        }
        break;
    case 11:
        // The hook must not destroy this object at once, because the signal and endKey still use
        // it afterwards.
        if (pictureScreenHooks().closePhotoExplorer) {
            pictureScreenHooks().closePhotoExplorer();
        }
        emit update_signal(1);
        delayFresh = true;
        break;
    case 14:
    case 15:
        // The redraw below relies on turnPage having changed currentPage itself.
        turnPage(key, currentPage, pageCount);
        UiFreshMode = 0;
        UpdatePhotoExplorerShow(currentPage);
        delayFresh = true;
        break;
    default:
        break;
    }
    endKey(delayFresh);
}

void PhotoExplorer::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const int layout = pictureScreenHooks().listLayout;
    // 65 and 20 match the left edge of the row contents in layouts 0 and 1: the text in the first,
    // the type icons in the second.
    paintBars(painter, pictureScreenHooks().bottomBar, layout == 0 ? 65 : (layout == 1 ? 20 : -1));
}

NineRowList::MarkingBar PhotoExplorer::markingBar() const {
    // Filled by position, and all four are QLabel pointers, so a swapped pair would compile and
    // change the wrong labels.
    return {confirmLabel, doneLabel, refreshLabel, musicLabel};
}
