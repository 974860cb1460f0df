#include "KXQtImageManager.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <climits>

#include "KXQtImageData.h"

KXQtImageManager::~KXQtImageManager() = default;

KXSharedPtr<KXImageData> KXQtImageManager::createData() const {
    return KXSharedPtr<KXImageData>(new KXQtImageData());
}

bool KXQtImageManager::convertImageDirect(const std::string &bytes, KXImageData &data) const {
    data.init(0, 0);
    KXQtImageData *qtData = dynamic_cast<KXQtImageData *>(&data);
    if (qtData == nullptr || bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        return false;
    }
    QByteArray array = QByteArray::fromRawData(bytes.data(), static_cast<int>(bytes.size()));
    QBuffer buffer(&array);
    if (!buffer.open(QIODevice::ReadOnly)) {
        return false;
    }
    QImageReader reader(&buffer);
    // The size is the picture's own claim; it is checked before the reader
    // allocates anything for it.
    const QSize size = reader.size();
    if (!size.isValid() || !KXImageData::isAllowedSize(size.width(), size.height())) {
        return false;
    }
    QImage image;
    if (!reader.read(&image)) {
        return false;
    }
    return qtData->setImage(image);
}
