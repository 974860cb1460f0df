#include "PhotoViewLabel.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QTransform>
#include <cstring>

#include "FileInfoRecord.h"
#include "FileOpenInfoHandle.h"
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

namespace {

// Every chunk of a PNG file lies within the file: the decoder takes a
// chunk's stored length for its buffer before it reads the chunk.
bool photoViewLabelPngChunksFit(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const qint64 size = file.size();
    qint64 at = 8;
    while (at + 12 <= size) {
        unsigned char head[8];
        if (!file.seek(at) || file.read(reinterpret_cast<char *>(head), 8) != 8) {
            return false;
        }
        const qint64 length = (qint64(head[0]) << 24) | (qint64(head[1]) << 16) |
                              (qint64(head[2]) << 8) | qint64(head[3]);
        if (length > size - at - 12) {
            return false;
        }
        if (std::memcmp(head + 4, "IEND", 4) == 0) {
            return true;
        }
        at += 12 + length;
    }
    return false;
}

} // namespace

bool PhotoViewLabel::openable(const QString &path, int maxWidth, int maxHeight) {
    QImageReader reader(pictureFilePath(path));
    return withinLimit(reader, maxWidth, maxHeight);
}

bool PhotoViewLabel::withinLimit(QImageReader &reader, int maxWidth, int maxHeight) {
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > maxWidth || size.height() > maxHeight) {
        return false;
    }
    if (reader.format() == "png" && !photoViewLabelPngChunksFit(reader.fileName())) {
        return false;
    }
    // A GIF decodes to its logical screen, which the reader does not report
    // as the size (it reports the first frame's).
    if (reader.format() == "gif" && reader.device() != nullptr) {
        const QByteArray head = reader.device()->peek(10);
        if (head.size() < 10) {
            return false;
        }
        const int width = static_cast<unsigned char>(head[6]) | static_cast<unsigned char>(head[7])
                                                                    << 8;
        const int height = static_cast<unsigned char>(head[8]) | static_cast<unsigned char>(head[9])
                                                                     << 8;
        if (width > maxWidth || height > maxHeight) {
            return false;
        }
    }
    return true;
}

QImage PhotoViewLabel::loadLimited(const QString &indexPath) {
    const QString path = pictureFilePath(indexPath);
    QImageReader reader(path);
    // The stored size is read before anything is decoded, so a crafted
    // picture cannot claim the memory of a huge one.
    if (!withinLimit(reader)) {
        return QImage();
    }
    const QImage image = reader.read();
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
    return turned.scaled(scaleWidth_, scaleHeight_, Qt::KeepAspectRatio, Qt::FastTransformation);
}

void PhotoViewLabel::paintEvent(QPaintEvent *) {
    const QImage image = paintedImage();
    if (!image.isNull()) {
        QPainter painter(this);
        painter.drawImage(QPoint(offsetX_, offsetY_), image);
    }
}
