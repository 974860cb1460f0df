#include "KXQtImageData.h"

#include <QByteArray>
#include <QColor>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <map>
#include <mutex>
#include <string>

#include "KXQtPictureReader.h"

namespace {

// The box of a picture refused for its work, as the image manager draws it
// for one refused when it is measured: a dark frame, white inside.
QImage overrunBox(const QSize &size) {
    QImage box(size, QImage::Format_RGB32);
    if (box.isNull()) {
        return box;
    }
    box.fill(Qt::white);
    const int thickness = std::max(2, std::max(size.width(), size.height()) / 100);
    QPainter painter(&box);
    const QColor dark(0x40, 0x40, 0x40);
    painter.fillRect(0, 0, size.width(), thickness, dark);
    painter.fillRect(0, size.height() - thickness, size.width(), thickness, dark);
    painter.fillRect(0, 0, thickness, size.height(), dark);
    painter.fillRect(size.width() - thickness, 0, thickness, size.height(), dark);
    return box;
}

// The small pictures decoded from a source, by its key (an ornament, an
// icon a chapter shows at every paragraph), and the sources that did not
// decode: each is read and decoded once. Larger pictures are decoded for
// each page that shows them, and held only by it.
struct DecodedSources {
    static constexpr qint64 PictureBytes = 256 * 1024;
    static constexpr qint64 TotalBytes = 4 * 1024 * 1024;
    static constexpr std::size_t Entries = 1024;
    std::mutex lock;
    std::map<std::string, QImage> images;
    qint64 bytes = 0;

    bool find(const std::string &key, QImage &image) {
        std::lock_guard<std::mutex> guard(lock);
        const auto found = images.find(key);
        if (found == images.end()) {
            return false;
        }
        image = found->second;
        return true;
    }

    void keep(const std::string &key, const QImage &image) {
        const qint64 size = image.sizeInBytes();
        if (size > PictureBytes) {
            return;
        }
        std::lock_guard<std::mutex> guard(lock);
        if (images.size() >= Entries || bytes + size > TotalBytes) {
            images.clear();
            bytes = 0;
        }
        if (images.emplace(key, image).second) {
            bytes += size;
        }
    }
};

DecodedSources &decodedSources() {
    static DecodedSources sources;
    return sources;
}

// No picture of width x height needs more encoded bytes than its pixels at
// 16 bits a channel with alpha, beside metadata of a few megabytes (EXIF,
// colour profiles): what follows is not read (a picture followed by
// anything still decodes, one whose pixels come later does not).
std::size_t encodedBudget(const QSize &size) {
    const qint64 pixels = qint64(size.width()) * size.height();
    return static_cast<std::size_t>(
        std::min<qint64>(qint64(2) * 1024 * 1024 + pixels * 8, qint64(64) * 1024 * 1024));
}

} // namespace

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
    const std::string key = myHeldSource.isNull() ? std::string() : myHeldSource->sourceKey();
    QImage image;
    if (!key.empty() && decodedSources().find(key, image)) {
        myHeldBytes = nullptr;
        myHeldSource = nullptr;
        if (image.size() == myHeldSize) {
            myImage = image;
        }
        return;
    }
    const KXSharedPtr<std::string> bytes =
        myHeldBytes.isNull() ? myHeldSource->headData(encodedBudget(myHeldSize)) : myHeldBytes;
    myHeldBytes = nullptr;
    myHeldSource = nullptr;
    if (!bytes.isNull() && bytes->size() <= static_cast<std::size_t>(INT_MAX)) {
        const QByteArray array =
            QByteArray::fromRawData(bytes->data(), static_cast<int>(bytes->size()));
        KXQtPictureReader reader(array);
        reader.decodeWholeWithinBudget();
        image = reader.read();
        // The decoded picture must not keep pointing into the bytes.
        image.detach();
        if (reader.interrupted()) {
            // A button was pressed while it was drawn: held, to be drawn
            // when the page is painted again.
            myHeldBytes = bytes;
            return;
        }
        if (reader.overran()) {
            // Its drawing costs more than a reader waits for: the page
            // shows the box of a picture refused for its work.
            image = overrunBox(myHeldSize);
        }
    }
    // The page was laid out at the size the header gave, and keeps it
    // whatever the decode makes (width and height stay the held size): a
    // picture that decodes at another size, or not at all, is not shown.
    if (image.size() != myHeldSize) {
        image = QImage();
    }
    if (!key.empty()) {
        decodedSources().keep(key, image);
    }
    myImage = image;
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
