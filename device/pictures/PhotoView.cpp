/*
 * Shows one picture and lets keys move, turn, zoom and step it through the picture index. Opening
 * takes two stages: the constructor shows a small busy square and starts a timer, then Photoslot
 * loads the picture, shows the labels and grows the window to the full screen. photoIndex_ chooses
 * where the picture comes from: 0 keeps the path given at construction, another value looks the
 * path up in the index. Zoom and rotation values are kept here, while PhotoViewLabel is told the
 * resulting size or turn. The key handler also sets the global refresh flags that update_slot
 * checks.
 */
#include "PhotoView.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <cstdio>

#include "EinkGlobals.h"
#include "FileInfoRecord.h"
#include "FileNameCodec.h"
#include "FileOpenInfoCategory.h"
#include "FileOpenInfoHandle.h"
#include "MainTimer.h"
#include "PhotoViewLabel.h"
#include "PictureScreenHooks.h"
#include "PictureScreenStyle.h"
#include "ScreenOpeners.h"
#include "ScreenStatus.h"

namespace {

constexpr int kPhotoViewPicturesCategory = 3;
// Tops of the twelve rows of the list screens.
const int kPhotoViewRowTops[12] = {12, 79, 146, 213, 280, 347, 414, 481, 548, 615, 682, 749};

// Made hidden, so that during the busy stage only the label shown explicitly is seen; Photoslot
// reveals the rest.
QLabel *photoViewPicture(QWidget *parent, int x, int y, int w, int h, const QString &path) {
    QLabel *label = PictureScreenStyle::picture(parent, x, y, w, h, path);
    label->hide();
    return label;
}

} // namespace

int PhotoView::pictureCount() {
    return fileOpenInfoCategories[kPhotoViewPicturesCategory].count;
}

PhotoView::PhotoView(QWidget *parent, const QString &path, int index, Qt::WindowFlags flags)
    : QDialog(parent, flags) {
    usePictureIcons();
    const int row = pictureScreenHooks().openRowIndex;
    // An index outside the twelve rows falls back to the first top, 12. The picture list passes
    // its row plus 2, so its row 3 gives index 5 and top 347.
    const int top = kPhotoViewRowTops[row >= 0 && row < 12 ? row : 0];
    resize(34, 34);
    move(560, top);
    // The same rectangle as the window's own, in screen coordinates: it must follow any change to
    // the resize and move above.
    UiFreshRect = {560, top, 34, 34};
    UiFreshMode = 1;
    setPalette(PictureScreenStyle::screenPalette(palette()));
    whitePalette = PictureScreenStyle::whitePalette(palette());
    // Both are set before PhotoViewSystemInit, whose label setup passes photoPath_ to the new
    // PhotoViewLabel.
    photoIndex_ = index;
    photoPath_ = path;
    busyLabel = photoViewPicture(this, 0, 0, 34, 34, QStringLiteral(":/image/newemail1.png"));
    busyLabel->show();
    PhotoViewSystemInit();
    // Going through a timer returns control to the event loop first, so the busy square can be
    // painted before the picture is loaded. The timer is a member, so it can't fire after the view
    // is gone.
    startTimer_.setSingleShot(true);
    startTimer_.setInterval(kStartDelayMs);
    connect(&startTimer_, &QTimer::timeout, this, &PhotoView::Photoslot);
    startTimer_.start();
}

PhotoView::~PhotoView() = default;

void PhotoView::PhotoViewSystemInit() {
    zoomFactor = 1.0f;
    Roateindex = 0;
    fullScreen = false;
    SystemCurStatusFlag = kStatus;
    PhotoViewLabelInit();
}

void PhotoView::PhotoViewLabelInit() {
    const PictureScreenHooks &hooks = pictureScreenHooks();
    photoIconLabel =
        photoViewPicture(this, 12, 16, 44, 44, QStringLiteral(":/image/white_photo.png"));
    photoIconLabel->setPalette(whitePalette);
    titleLabel_ = photoViewPicture(this, 68, 15, 300, 36, QString());
    titleLabel_->setFont(QFont(QStringLiteral("msyh"), 24, QFont::Normal));
    titleLabel_->setPalette(whitePalette);
    sdLabel = photoViewPicture(this, 350, 20, 22, 28, QStringLiteral(":/image/sd.png"));
    musicLabel = photoViewPicture(this, 400, 13, 40, 40, QStringLiteral(":/image/white_music.png"));
    positionLabel_ = photoViewPicture(this, 459, 23, 200, 20, QString());
    positionLabel_->setFont(QFont(QStringLiteral("msyh"), 18, QFont::Normal));
    positionLabel_->setPalette(whitePalette);
    refreshLabel = photoViewPicture(this, 554, 10, 44, 44, QStringLiteral(":/image/refresh.png"));
    upLabel = photoViewPicture(this, 554, 269, 40, 40, QStringLiteral(":/image/up.png"));
    rightLabel = photoViewPicture(this, 554, 336, 40, 40, QStringLiteral(":/image/right.png"));
    leftLabel = photoViewPicture(this, 554, 405, 40, 40, QStringLiteral(":/image/left.png"));
    downLabel = photoViewPicture(this, 554, 470, 40, 40, QStringLiteral(":/image/down.png"));
    rotateLabel = photoViewPicture(this, 554, 545, 44, 44, QStringLiteral(":/image/rotate.png"));
    zoomLabel = photoViewPicture(this, 558, 612, 40, 40, QStringLiteral(":/image/zoomin.png"));
    returnLabel = photoViewPicture(this, 554, 746, 44, 44, hooks.returnImage());
    batteryLabel = photoViewPicture(this, 10, 767, 44, 18, hooks.batteryImage(usbConnectFlag == 1));
    batteryLabel->setPalette(whitePalette);
    photoLabel_ = new PhotoViewLabel(this, photoPath_);
    // This is the size at zoom 1.0 that zoomStep multiplies. From 70 to 730 it fits between the
    // top bar, which ends at 64, and the bottom bar, which starts at 734.
    photoLabel_->setGeometry(45, 70, 510, 660);
    photoLabel_->hide();
}

void PhotoView::Photoslot() {
    // Photoslot is public; if it is called before the delay is over, stopping the timer keeps it
    // from running a second time.
    startTimer_.stop();
    UiFreshMode = 0;
    busyLabel->hide();
    // Title and picture are set while the window is still small, so it grows with its contents in
    // place.
    UpdatePhotoViewShow();
    const PictureScreenHooks &hooks = pictureScreenHooks();
    titleLabel_->show();
    batteryLabel->show();
    photoIconLabel->show();
    positionLabel_->show();
    sdLabel->setVisible(hooks.sdCardPresent);
    musicLabel->setVisible(hooks.musicPlaying);
    for (QWidget *w : {static_cast<QWidget *>(returnLabel), static_cast<QWidget *>(refreshLabel),
                       static_cast<QWidget *>(upLabel), static_cast<QWidget *>(downLabel),
                       static_cast<QWidget *>(leftLabel), static_cast<QWidget *>(rightLabel),
                       static_cast<QWidget *>(rotateLabel), static_cast<QWidget *>(zoomLabel),
                       static_cast<QWidget *>(photoLabel_)}) {
        w->show();
    }
    resize(600, 800);
    move(0, 0);
    // Laid out: the lists' and this view's update slots may refresh again.
    PhotoViewPending = 0;
}

void PhotoView::ShowPageNumber(int current, int total) {
    positionLabel_->setText(QString::number(current) + QLatin1Char('/') + QString::number(total));
}

void PhotoView::UpdatePhotoViewShow() {
    QString name;
    if (photoIndex_ == 0) {
        ShowPageNumber(1, 1);
        name = QFileInfo(photoPath_).fileName();
    } else {
        // The path is looked up again by position, replacing the one held before, including the
        // one given to the constructor. Only the title goes through FileNameCodec; the path keeps
        // the stored form.
        ShowPageNumber(photoIndex_, pictureCount());
        FileInfoRecord record;
        fileOpenInfoHandle.readFileOpenInfoLineAt(record, QStringLiteral("Pictures:"), photoIndex_);
        photoPath_ = record.fileDir + QLatin1Char('/') + record.fileName;
        name = record.fileName;
    }
    titleLabel_->setText(FileNameCodec::displayed(name));
    photoLabel_->setPhotoPath(photoPath_);
}

void PhotoView::update_slot(int) {
    // The pending test holds refreshes back until Photoslot has laid the view out.
    if (SystemCurStatusFlag != kStatus || UiNeedDelayFresh == 1 || PhotoViewPending == 1) {
        return;
    }
    UiFreshMode = 2;
    PictureScreenStyle::refreshBar(batteryLabel, musicLabel);
}

// Cycles through nine sizes: from 1.0 the key gives 1.1, 1.2, 1.3, 1.4, then 0.6 and up again. At
// 1.1 the picture area is 561 by 726, from 510 by 660.
void PhotoView::zoomStep() {
    if (static_cast<double>(zoomFactor) < 1.4) {
        zoomFactor = static_cast<float>(static_cast<double>(zoomFactor) + 0.1);
    } else {
        zoomFactor = 0.6f;
    }
    viewWidth = zoomFactor * (fullScreen ? 600.0f : 510.0f);
    viewHeight = zoomFactor * (fullScreen ? 800.0f : 660.0f);
    photoLabel_->setPhotoSize(static_cast<int>(viewWidth), static_cast<int>(viewHeight));
}

void PhotoView::stepPicture(bool next) {
    UiFreshMode = 0;
    // A picture given by path alone has no neighbours in the index, so its zoom and rotation are
    // kept too.
    if (photoIndex_ == 0) {
        return;
    }
    Roateindex = 0;
    zoomFactor = 1.0f;
    // Read anew, as the index may have changed. Stepping wraps at both ends: with 5 pictures, next
    // from 5 gives 1 and previous from 1 gives 5.
    const int count = pictureCount();
    if (next) {
        photoIndex_ = photoIndex_ < count ? photoIndex_ + 1 : 1;
    } else {
        photoIndex_ = photoIndex_ > 1 ? photoIndex_ - 1 : count;
    }
    UpdatePhotoViewShow();
    repaint();
}

// Stops at the top of the range, where zoomStep would wrap. After a change from 1.0 to 1.1 here,
// the next zoom key shows 1.2.
void PhotoView::zoomIn() {
    if (static_cast<double>(zoomFactor) < 1.4) {
        zoomFactor = static_cast<float>(static_cast<double>(zoomFactor) + 0.1);
    }
}

void PhotoView::zoomOut() {
    if (static_cast<double>(zoomFactor) > 0.6) {
        zoomFactor = static_cast<float>(static_cast<double>(zoomFactor) - 0.1);
    }
}

// Runs 0, 1, 2, 3, 4 and then back to 1. The value is the one key 7 will pass next, and there 0
// counts as 4.
void PhotoView::rotateNext() {
    Roateindex = Roateindex > 3 ? 1 : Roateindex + 1;
    std::printf("ViewImageWidget->Roateindex %d \n", Roateindex);
}

// Runs 3, 2, 1, 0 and then 3 again, since 0 is taken as 4 before the step down.
void PhotoView::rotatePrevious() {
    if (Roateindex <= 0) {
        Roateindex = 4;
    }
    Roateindex -= 1;
    std::printf("ViewImageWidget->Roateindex %d \n", Roateindex);
}

void PhotoView::keyPressEvent(QKeyEvent *event) {
    SlotpressBusy = 1;
    MainTimer::stopMainTimer();
    // The default for every key; full redraws, by key 10 or by stepping, set it to 0 instead.
    UiFreshMode = 2;
    switch (event->key()) {
    case 2:
        photoLabel_->movePhotoRight();
        break;
    case 6:
        photoLabel_->movePhotoUp();
        break;
    case 7:
        // The current value is passed on first and lowered afterwards, so from 0 successive
        // presses pass 4, 3, 2, 1 and 4 again.
        if (Roateindex <= 0) {
            Roateindex = 4;
        }
        photoLabel_->setPhotoRotation(Roateindex, true);
        Roateindex -= 1;
        break;
    case 8:
        photoLabel_->movePhotoDown();
        break;
    case 9:
        photoLabel_->movePhotoLeft();
        break;
    case 10:
        UiFreshMode = 0;
        repaint();
        // This key returns early, so it must clear the busy flag and restart the timer itself.
        // Unlike the other keys it leaves UiNeedDelayFresh alone.
        SlotpressBusy = 0;
        MainTimer::startMainTimer();
        return;
    case 11:
        if (pictureScreenHooks().closePhotoView) {
            pictureScreenHooks().closePhotoView();
        }
        break;
    case 13:
        zoomStep();
        break;
    case 14:
    case 15:
        stepPicture(event->key() == 14);
        break;
    default:
        break;
    }
    SlotpressBusy = 0;
    // Makes update_slot skip its refresh until the flag is cleared elsewhere.
    UiNeedDelayFresh = 1;
    MainTimer::startMainTimer();
}

void PhotoView::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    // While the window is still 34 by 34, painting is clipped to it, so this bar fills the whole
    // square behind the busy icon.
    painter.fillRect(0, 0, 600, 64, Qt::black);
    if (pictureScreenHooks().bottomBar) {
        painter.fillRect(0, 734, 600, 66, Qt::black);
    }
}
