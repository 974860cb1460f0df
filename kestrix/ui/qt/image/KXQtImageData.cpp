#include "KXQtImageData.h"

#include <QPainter>

KXQtImageData::~KXQtImageData() = default;

int KXQtImageData::width() const {
    return myImage.width();
}

int KXQtImageData::height() const {
    return myImage.height();
}

void KXQtImageData::init(int width, int height) {
    myImage = QImage();
    if (width <= 0 || height <= 0 || !isAllowedSize(width, height)) {
        return;
    }
    myImage = QImage(width, height, QImage::Format_RGB32);
    // Pixels a decoder leaves unset show white rather than stale memory.
    if (!myImage.isNull()) {
        myImage.fill(0xFFFFFFFFu);
    }
}

void KXQtImageData::setPosition(int x, int y) {
    myX = x;
    myY = y;
}

void KXQtImageData::moveX(int delta) {
    myX += delta;
}

void KXQtImageData::moveY(int delta) {
    myY += delta;
}

void KXQtImageData::setPixel(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    if (myImage.isNull() || myX < 0 || myY < 0 || myX >= myImage.width() ||
        myY >= myImage.height()) {
        return;
    }
    makeWritable();
    reinterpret_cast<QRgb *>(myImage.scanLine(myY))[myX] = qRgb(red, green, blue);
}

void KXQtImageData::copyFrom(const KXImageData &source, int x, int y) {
    const KXQtImageData *qtSource = dynamic_cast<const KXQtImageData *>(&source);
    if (qtSource == nullptr || qtSource->myImage.isNull() || myImage.isNull()) {
        return;
    }
    makeWritable();
    QPainter painter(&myImage);
    painter.drawImage(x, y, qtSource->myImage);
}

bool KXQtImageData::setImage(const QImage &image) {
    if (image.isNull() || !isAllowedSize(image.width(), image.height())) {
        myImage = QImage();
        return false;
    }
    myImage = image;
    return true;
}

void KXQtImageData::makeWritable() {
    switch (myImage.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return;
    default:
        // Indexed and packed formats can be neither set by colour nor
        // painted on.
        myImage = myImage.convertToFormat(
            myImage.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    }
}
