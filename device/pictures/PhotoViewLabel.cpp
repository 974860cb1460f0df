/*
 * Keeps the path, box, offset and turn as plain state: each setter and move stores its value and
 * asks for a repaint, and paintEvent builds the picture from that state. paintedImage decodes
 * through loadLimited when the path has changed, then turns and scales a copy, so the kept image
 * stays as decoded. openable applies the same size test without decoding.
 */
#include "PhotoViewLabel.h"

#include <QFileInfo>
#include <QPainter>
#include <QTransform>

#include "FileInfoRecord.h"
#include "FileOpenInfoHandle.h"
#include "KXQtPictureReader.h"
#include "PictureScreenHooks.h"
#include "PictureScreenStyle.h"

PhotoViewLabel::PhotoViewLabel(QWidget *parent, const QString &path, Qt::WindowFlags flags)
    : QWidget(parent, flags) {
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setBaseSize(600, 800);
    setPalette(PictureScreenStyle::screenPalette(palette()));
    setAutoFillBackground(true);
    setPhotoPath(path);
}

// The old decoded image stays until the next paint finds that its path differs. rotation_ also
// keeps its value, but has no effect until setPhotoRotation sets rotateActive_ again.
void PhotoViewLabel::setPhotoPath(const QString &path) {
    imagePath_ = path;
    scaleWidth_ = 510;
    scaleHeight_ = 660;
    offsetX_ = 0;
    offsetY_ = 0;
    rotateActive_ = false;
    const QFileInfo info(path);
    FileInfoRecord record;
    record.fileName = info.fileName();
    record.fileDir = info.absolutePath();
    FileOpenInfoHandle().updateFileOpenInfoField(record, QStringLiteral("1"), 3);
    update();
}

void PhotoViewLabel::setPhotoSize(int width, int height) {
    scaleWidth_ = width;
    scaleHeight_ = height;
    update();
}

void PhotoViewLabel::setPhotoRotation(int rotation, bool quarterTurnIndex) {
    rotation_ = rotation;
    quarterTurnIndex_ = quarterTurnIndex;
    rotateActive_ = true;
    update();
}

void PhotoViewLabel::movePhotoLeft() {
    offsetX_ -= kMoveStep;
    update();
}

void PhotoViewLabel::movePhotoRight() {
    offsetX_ += kMoveStep;
    update();
}

void PhotoViewLabel::movePhotoUp() {
    offsetY_ -= kMoveStep;
    update();
}

void PhotoViewLabel::movePhotoDown() {
    offsetY_ += kMoveStep;
    update();
}

bool PhotoViewLabel::openable(const QString &path, int maxWidth, int maxHeight) {
    KXQtPictureReader reader(pictureFilePath(path));
    return withinLimit(reader, maxWidth, maxHeight);
}

// Both limits are inclusive and tied to their side: 2492 x 1844 passes, while the upright 1844 x
// 2492 fails on its height.
bool PhotoViewLabel::withinLimit(KXQtPictureReader &reader, int maxWidth, int maxHeight) {
    const QSize size = reader.storedSize();
    return size.isValid() && size.width() <= maxWidth && size.height() <= maxHeight;
}

QImage PhotoViewLabel::loadLimited(const QString &indexPath) {
    KXQtPictureReader reader(pictureFilePath(indexPath));
    // The stored size is read before anything is decoded, so a crafted
    // picture cannot claim the memory of a huge one.
    if (!withinLimit(reader)) {
        return QImage();
    }
    const QImage image = reader.read();
    // Measured again after decoding, since a decoder may deliver more than the header announced.
    if (image.width() > kMaxWidth || image.height() > kMaxHeight) {
        return QImage();
    }
    return image;
}

QImage PhotoViewLabel::paintedImage() {
    if (decodedPath_ != imagePath_ || decoded_.isNull()) {
        decoded_ = loadLimited(imagePath_);
        decodedPath_ = imagePath_;
    }
    if (decoded_.isNull()) {
        return QImage();
    }
    QImage turned = decoded_;
    if (rotateActive_) {
        int degrees = 0;
        // Here rotation 1 gives -90, and rotation 4 gives -360, which the remainder test below
        // skips as upright.
        if (!quarterTurnIndex_) {
            degrees = -90 * rotation_;
        } else if (rotation_ == 2) {
            degrees = 270;
        } else if (rotation_ == 3) {
            degrees = 180;
        } else if (rotation_ == 4) {
            degrees = 90;
        }
        if (degrees % 360 != 0) {
            turned = decoded_.transformed(QTransform().rotate(degrees), Qt::FastTransformation);
        }
    }
    // Scaling follows the turn so that the box bounds the picture as seen: 1200 x 900 turned by 90
    // degrees is 900 x 1200 and fits 510 x 660 as 495 x 660.
    return turned.scaled(scaleWidth_, scaleHeight_, Qt::KeepAspectRatio, Qt::FastTransformation);
}

void PhotoViewLabel::paintEvent(QPaintEvent *) {
    const QImage image = paintedImage();
    if (!image.isNull()) {
        QPainter painter(this);
        painter.drawImage(QPoint(offsetX_, offsetY_), image);
    }
}
