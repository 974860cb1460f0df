#include "KXQtImageData.h"

#include <QByteArray>
#include <QPainter>

#include <climits>

#include "KXQtPictureReader.h"

KXQtImageData::~KXQtImageData() = default;

int KXQtImageData::width() const {
    return myHeld ? myHeldSize.width() : myImage.width();
}

int KXQtImageData::height() const {
    return myHeld ? myHeldSize.height() : myImage.height();
}

void KXQtImageData::init(int width, int height) {
    myHeld = false;
    myHeldBytes = nullptr;
    myHeldSource = nullptr;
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
    decodeHeld();
    if (myImage.isNull() || myX < 0 || myY < 0 || myX >= myImage.width() ||
        myY >= myImage.height()) {
        return;
    }
    makeWritable();
    reinterpret_cast<QRgb *>(myImage.scanLine(myY))[myX] = qRgb(red, green, blue);
}

void KXQtImageData::copyFrom(const KXImageData &source, int x, int y) {
    const KXQtImageData *qtSource = dynamic_cast<const KXQtImageData *>(&source);
    decodeHeld();
    if (qtSource == nullptr || qtSource->image() == nullptr || myImage.isNull()) {
        return;
    }
    makeWritable();
    QPainter painter(&myImage);
    painter.drawImage(x, y, *qtSource->image());
}

bool KXQtImageData::decode() {
    return image() != nullptr;
}

const QImage *KXQtImageData::image() const {
    decodeHeld();
    return myImage.isNull() ? nullptr : &myImage;
}

bool KXQtImageData::setDeferred(const KXSharedPtr<std::string> &bytes, const QSize &size) {
    myImage = QImage();
    myHeld = false;
    myHeldBytes = nullptr;
    myHeldSource = nullptr;
    if (bytes.isNull() || bytes->empty() || !size.isValid() || size.isEmpty() ||
        !isAllowedSize(size.width(), size.height())) {
        return false;
    }
    myHeld = true;
    myHeldBytes = bytes;
    myHeldSize = size;
    return true;
}

bool KXQtImageData::setDeferred(const KXSharedPtr<KXSingleImage> &source, const QSize &size) {
    myImage = QImage();
    myHeld = false;
    myHeldBytes = nullptr;
    myHeldSource = nullptr;
    if (source.isNull() || !size.isValid() || size.isEmpty() ||
        !isAllowedSize(size.width(), size.height())) {
        return false;
    }
    myHeld = true;
    myHeldSource = source;
    myHeldSize = size;
    return true;
}

void KXQtImageData::decodeHeld() const {
    if (myHeldBytes.isNull() && myHeldSource.isNull()) {
        return;
    }
    const KXSharedPtr<std::string> bytes =
        myHeldBytes.isNull() ? myHeldSource->stringData() : myHeldBytes;
    myHeldBytes = nullptr;
    myHeldSource = nullptr;
    if (bytes.isNull() || bytes->size() > static_cast<std::size_t>(INT_MAX)) {
        return;
    }
    const QByteArray array =
        QByteArray::fromRawData(bytes->data(), static_cast<int>(bytes->size()));
    KXQtPictureReader reader(array);
    reader.decodeWholeWithinBudget();
    QImage image = reader.read();
    // The page was laid out at the size the header gave, and keeps it
    // whatever the decode makes (width and height stay the held size): a
    // picture that decodes at another size, or not at all, is not shown.
    if (image.size() == myHeldSize) {
        myImage = image;
        // The decoded picture must not keep pointing into the bytes.
        myImage.detach();
    }
}

bool KXQtImageData::setImage(const QImage &image) {
    myHeld = false;
    myHeldBytes = nullptr;
    myHeldSource = nullptr;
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
