/*
 * Shows the picture index as pages of nine thumbnails and handles the keys that open a picture,
 * turn the page or leave. A page load runs from ViewImageDelayShow, which puts up the message and
 * starts a timer, to delayUpdate_slot, which removes the message and fills the cells.
 * delayUpdateFlag is 1 for that whole stretch and blocks keys and a second load. Keys also stop
 * the main timer and set SlotpressBusy, and each path out of a handled key has to undo both,
 * directly or through the delayed load.
 */
#include "ViewImage.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include "EinkGlobals.h"
#include "FileNameCodec.h"
#include "FileOpenInfoCategory.h"
#include "FileOpenInfoHandle.h"
#include "MainTimer.h"
#include "MessageDialog.h"
#include "PictureScreenHooks.h"
#include "PictureScreenStyle.h"
#include "PictureThumbnail.h"
#include "ScreenStatus.h"

namespace {

constexpr int kViewImagePicturesCategory = 3;
// The key that chooses each cell, cells 1 to 9.
const int kViewImageCellKeys[9] = {4, 12, 6, 2, 9, 8, 7, 13, 3};

QFont viewImageFont(int points) {
    return QFont(QStringLiteral("msyh"), points, QFont::Normal);
}

QLabel *viewImageLabel(QWidget *parent, int x, int y, int w, int h) {
    QLabel *label = new QLabel(parent);
    label->setGeometry(x, y, w, h);
    return label;
}

QLabel *viewImagePicture(QWidget *parent, int x, int y, int w, int h, const QString &path) {
    return PictureScreenStyle::picture(parent, x, y, w, h, path);
}

} // namespace

int ViewImage::pictureCount() {
    return fileOpenInfoCategories[kViewImagePicturesCategory].count;
}

ViewImage::ViewImage(QWidget *parent, int page, Qt::WindowFlags flags) : QDialog(parent, flags) {
    // This replaces the window type as well, so with a parent the screen is a child widget inside
    // it, not a window of its own.
    setWindowFlags(Qt::FramelessWindowHint);
    setBaseSize(600, 800);
    UiFreshMode = 2;
    setPalette(PictureScreenStyle::screenPalette(palette()));
    whitePalette = PictureScreenStyle::whitePalette(palette());
    photocurpage = page;
    // The icons must be registered before the first ":/image/" path is loaded, which happens on
    // the next line and again in ViewImageInit.
    usePictureIcons();
    failureImage_ = QImage(QStringLiteral(":/image/downfail.png"));
    delayTimer_.setSingleShot(true);
    delayTimer_.setInterval(kLoadDelayMs);
    connect(&delayTimer_, &QTimer::timeout, this, &ViewImage::delayUpdate_slot);
    ViewImageInit();
    ViewImageDelayShow();
}

ViewImage::~ViewImage() = default;

void ViewImage::ViewImageInit() {
    ViewImageSystemInit();
    ViewImageMenuInit();
    ViewImageLabelInit();
}

// Runs before the first ViewImageDelayShow, which would return at once if the flag were 1.
// update_slot acts only while SystemCurStatusFlag holds this screen's status.
void ViewImage::ViewImageSystemInit() {
    delayUpdateFlag = 0;
    SystemCurStatusFlag = kStatus;
}

void ViewImage::ViewImageMenuInit() {
    for (int i = 0; i < 9; ++i) {
        rowHint[i] = viewImagePicture(this, 566, 160 + 67 * i, 22, 22,
                                      QStringLiteral(":/image/button6.png"));
        rowHint[i]->hide();
    }
    listHintLabel = viewImagePicture(this, 566, 93, 22, 22, QStringLiteral(":/image/button6.png"));
}

void ViewImage::ViewImageLabelInit() {
    const PictureScreenHooks &hooks = pictureScreenHooks();
    photoIconLabel =
        viewImagePicture(this, 12, 16, 44, 44, QStringLiteral(":/image/white_photo.png"));
    titleLabel = viewImageLabel(this, 68, 15, 300, 36);
    titleLabel->setFont(viewImageFont(24));
    titleLabel->setPalette(whitePalette);
    titleLabel->setText(tr("Photo Explorer"));
    sdLabel = viewImagePicture(this, 350, 20, 22, 28, QStringLiteral(":/image/sd.png"));
    sdLabel->setVisible(hooks.sdCardPresent);
    musicLabel = viewImagePicture(this, 400, 13, 40, 40, QStringLiteral(":/image/white_music.png"));
    musicLabel->setVisible(hooks.musicPlaying);
    refreshLabel = viewImagePicture(this, 554, 10, 44, 44, QStringLiteral(":/image/refresh.png"));
    listCaptionLabel = viewImageLabel(this, 350, 82, 200, 24);
    listCaptionLabel->setFont(viewImageFont(16));
    listCaptionLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    listCaptionLabel->setText(tr("View in List"));
    // Cells run row by row: i = 5 is column 2, row 1, so its thumbnail is at x = 20 + 336 = 356, y
    // = 132 + 202 = 334, and its caption starts at y = 492, 8 pixels below the thumbnail.
    for (int i = 0; i < 9; ++i) {
        const int x = 20 + 168 * (i % 3);
        const int y = 132 + 202 * (i / 3);
        thumbLabel[i] = viewImageLabel(this, x, y, 150, 150);
        numberLabel[i] = viewImageLabel(this, x, y + 158, 20, 30);
        numberLabel[i]->setFont(viewImageFont(16));
        nameLabel[i] = viewImageLabel(this, x + 25, y + 158, 130, 30);
        nameLabel[i]->setFont(viewImageFont(16));
        rowLabel[i] = viewImageLabel(this, 530, 149 + 67 * i, 20, 32);
        rowLabel[i]->setFont(viewImageFont(16));
        rowLabel[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        rowLabel[i]->setText(QString::number(i + 1));
        // Hidden one by one, because child labels would otherwise appear with the screen before
        // the first page is loaded.
        thumbLabel[i]->hide();
        numberLabel[i]->hide();
        nameLabel[i]->hide();
        rowLabel[i]->hide();
    }
    batteryLabel = viewImagePicture(this, 10, 767, 44, 18, hooks.batteryImage(usbConnectFlag == 1));
    pageNumberLabel = viewImageLabel(this, 65, 765, 200, 20);
    pageNumberLabel->setFont(viewImageFont(16));
    if (hooks.bottomBar) {
        pageNumberLabel->setPalette(whitePalette);
    }
    returnLabel = viewImagePicture(this, 554, 746, 44, 44, hooks.returnImage());
}

void ViewImage::ViewImageDelayShow() {
    if (delayUpdateFlag == 1) {
        return;
    }
    // Set before processEvents below, so that a key delivered there is dropped by keyPressEvent
    // and does not start a second load.
    delayUpdateFlag = 1;
    loadingDialog = new MessageDialog(this, 6);
    // With no pictures the message stays hidden, but the delayed step still runs and finishes the
    // load.
    loadingDialog->setVisible(pictureCount() != 0);
    // The message reaches the panel before the slow work starts.
    QCoreApplication::processEvents();
    delayTimer_.start();
}

// Second half of a page load, run by the timer. The flag returns to 0 only after the cells are
// filled, and the main timer starts last, when the page is complete.
void ViewImage::delayUpdate_slot() {
    if (delayUpdateFlag == 0) {
        return;
    }
    delayTimer_.stop();
    if (loadingDialog != nullptr) {
        loadingDialog->close();
        delete loadingDialog;
        loadingDialog = nullptr;
    }
    UiFreshMode = 0;
    SlotpressBusy = 1;
    ViewImageShow();
    delayUpdateFlag = 0;
    UiNeedDelayFresh = 1;
    SlotpressBusy = 0;
    MainTimer::startMainTimer();
}

void ViewImage::ViewImageShow() {
    titleLabel->setText(tr("Photo Explorer"));
    UpdateViewImageShow(photocurpage);
}

void ViewImage::ShowPageNumber(int page, int total) {
    pageNumberLabel->setText(QString::number(page) + QLatin1Char('/') + QString::number(total));
}

// Clearing the paths matters as much as hiding the labels: chooseCell takes an empty path for an
// empty cell. With hideRowHints false the row numbers and hints are left for the caller to set.
void ViewImage::ClearViewImageShow(bool hideRowHints) {
    for (int i = 0; i < 9; ++i) {
        imageFileInfo[i].clear();
        thumbLabel[i]->hide();
        numberLabel[i]->hide();
        nameLabel[i]->hide();
        if (hideRowHints) {
            rowLabel[i]->hide();
            rowHint[i]->hide();
        }
    }
}

// photocurpage is not changed here, yet chooseCell and the page keys count from it, so page should
// equal it, as in the call from ViewImageShow.
void ViewImage::UpdateViewImageShow(int page) {
    const int count = pictureCount();
    // Rounds up: 18 pictures make 2 pages, 20 make 3. None make 0, and the page number is then
    // left as it was.
    photototalpage = count / 9 + (count % 9 != 0 ? 1 : 0);
    ClearViewImageShow(false);
    if (photototalpage != 0) {
        ShowPageNumber(page, photototalpage);
    }
    QList<FileInfoRecord> records;
    const int filled =
        fileOpenInfoHandle.readFileOpenInfoPage(records, QStringLiteral("Pictures:"), page, 9);
    for (int i = 0; i < 9; ++i) {
        // The count returned and the list are both checked, so records.at is not reached beyond
        // the list's end.
        if (i >= filled || i >= records.size()) {
            rowLabel[i]->hide();
            rowHint[i]->hide();
            continue;
        }
        const FileInfoRecord &record = records.at(i);
        // The path keeps the name as stored, since the file is opened by it; only the caption uses
        // the displayed form.
        imageFileInfo[i] = record.fileDir + QLatin1Char('/') + record.fileName;
        thumbLabel[i]->setPixmap(
            QPixmap::fromImage(PictureThumbnail::make(imageFileInfo[i], failureImage_)));
        thumbLabel[i]->show();
        nameLabel[i]->setText(FileNameCodec::displayed(record.fileName));
        nameLabel[i]->show();
        numberLabel[i]->setText(QString::number(i + 1));
        numberLabel[i]->show();
        rowLabel[i]->show();
        rowHint[i]->show();
    }
}

// Leaves the bar alone while another screen has the status or a delayed refresh is pending.
void ViewImage::update_slot(int) {
    if (SystemCurStatusFlag != kStatus || UiNeedDelayFresh == 1) {
        return;
    }
    UiFreshMode = 2;
    PictureScreenStyle::refreshBar(batteryLabel, musicLabel);
}

// Closes what keyPressEvent opened: the busy mark is cleared and the main timer runs again.
// delayFresh also requests a delayed refresh, which holds back update_slot.
void ViewImage::endKey(bool delayFresh) {
    SlotpressBusy = 0;
    if (delayFresh) {
        UiNeedDelayFresh = 1;
    }
    MainTimer::startMainTimer();
}

// n counts from 1, so the path is at n - 1. Cell 2 of page 3 is picture 9 * 2 + 2 = 20; with 20
// pictures it opens, while cell 3 gives 21 and does not. The key is ended either way.
void ViewImage::chooseCell(int n) {
    pictureScreenHooks().openRowIndex = n + 1;
    photocurindex = 9 * (photocurpage - 1) + n;
    if (photocurindex <= pictureCount() && !imageFileInfo[n - 1].isEmpty() &&
        pictureScreenHooks().openPhotoView) {
        pictureScreenHooks().openPhotoView(imageFileInfo[n - 1], photocurindex);
    }
    endKey(true);
}

// QDialog's own handler is not called, so Escape does not close the screen through it.
void ViewImage::keyPressEvent(QKeyEvent *event) {
    // A page load is pending: the key changes nothing.
    if (delayUpdateFlag == 1) {
        return;
    }
    SlotpressBusy = 1;
    MainTimer::stopMainTimer();
    UiFreshMode = 2;
    const int key = event->key();
    // The key's place in the table is the cell: key 12 stands second and opens cell 2. None of the
    // codes in the switch below occur in the table.
    for (int n = 1; n <= 9; ++n) {
        if (kViewImageCellKeys[n - 1] == key) {
            chooseCell(n);
            return;
        }
    }
    PictureScreenHooks &hooks = pictureScreenHooks();
    switch (key) {
    case 5:
        UiFreshMode = 0;
        // Calling an empty std::function throws, so each hook is tested before use.
        if (hooks.closeViewImage) {
            hooks.closeViewImage();
        }
        if (hooks.openPhotoExplorer) {
            hooks.openPhotoExplorer();
        }
        endKey(true);
        break;
    case 10:
        UiFreshMode = 0;
        // repaint draws at once, before endKey restarts the main timer; update would only queue
        // the drawing.
        repaint();
        endKey(false);
        break;
    case 11:
        UiFreshMode = 0;
        if (hooks.closeViewImage) {
            hooks.closeViewImage();
        }
        endKey(true);
        break;
    case 14:
    case 15:
        UiFreshMode = 0;
        if (photototalpage <= 1) {
            endKey(false);
            break;
        }
        if (key == 14) {
            // Pages wrap around: with 3 pages, key 14 goes from 3 to 1 and key 15 from 1 to 3.
            photocurpage = photocurpage >= photototalpage ? 1 : photocurpage + 1;
        } else {
            photocurpage = photocurpage <= 1 ? photototalpage : photocurpage - 1;
        }
        // SlotpressBusy stays 1 until the delayed drawing has run.
        ViewImageDelayShow();
        if (key == 15) {
            MainTimer::startMainTimer();
        }
        break;
    default:
        // An unknown key must be ended too, or SlotpressBusy would stay 1 and the main timer
        // stopped.
        endKey(false);
        break;
    }
}

void ViewImage::ViewImageMenuShow(uint8_t state, uint8_t option) {
    // The pop-up menu belongs to the main menu; its state bytes are kept
    // here for it.
    menuState_ = state;
    menuOption_ = option;
}

// The bars are painted on the screen itself, beneath its child labels; the white title and page
// number need the black behind them to be readable.
void ViewImage::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(0, 0, 600, 64, Qt::black);
    if (pictureScreenHooks().bottomBar) {
        painter.fillRect(0, 734, 600, 66, Qt::black);
    }
}
