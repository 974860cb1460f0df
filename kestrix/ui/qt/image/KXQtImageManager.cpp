#include "KXQtImageManager.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <climits>

#include "KXQtImageData.h"
#include "KXQtPictureReader.h"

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
    const QByteArray array = QByteArray::fromRawData(bytes.data(), static_cast<int>(bytes.size()));
    // The size is the picture's own claim; it is checked before the reader
    // allocates anything for it, and a picture larger than any may be is
    // decoded reduced where its decoder can, decoded whole and reduced
    // within the decoder's budget, or not at all.
    KXQtPictureReader reader(array);
    reader.decodeWholeWithinBudget();
    const QImage image = reader.read();
    if (image.isNull()) {
        return false;
    }
    return qtData->setImage(image);
}

bool KXQtImageManager::convertImageDeferred(const KXSharedPtr<std::string> &bytes,
                                            const KXSharedPtr<KXSingleImage> &source,
                                            KXImageData &data) const {
    data.init(0, 0);
    KXQtImageData *qtData = dynamic_cast<KXQtImageData *>(&data);
    if (qtData == nullptr || bytes.isNull() || bytes->empty() ||
        bytes->size() > static_cast<std::size_t>(INT_MAX)) {
        return false;
    }
    const QByteArray array =
        QByteArray::fromRawData(bytes->data(), static_cast<int>(bytes->size()));
    // The same reader as convertImageDirect's, so that the size measured is
    // the size the held picture decodes at; with a source, the bytes are its
    // first only.
    KXQtPictureReader reader(array);
    reader.decodeWholeWithinBudget();
    if (!source.isNull()) {
        reader.setPrefix();
    }
    const QSize size = reader.decodedSize();
    return source.isNull() ? qtData->setDeferred(bytes, size) : qtData->setDeferred(source, size);
}

bool KXQtImageManager::refusedSize(const std::string &bytes, int &width, int &height) const {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        return false;
    }
    const QByteArray array = QByteArray::fromRawData(bytes.data(), static_cast<int>(bytes.size()));
    // The bytes may be the first of the picture: its header is all that is
    // asked of them.
    KXQtPictureReader reader(array);
    reader.decodeWholeWithinBudget();
    reader.setPrefix();
    const QSize stated = reader.storedSize();
    if (!stated.isValid() || stated.isEmpty() || reader.decodable()) {
        return false;
    }
    width = stated.width();
    height = stated.height();
    return true;
}

bool KXQtImageManager::holdMeasured(const KXSharedPtr<KXSingleImage> &source, int width, int height,
                                    KXImageData &data) const {
    data.init(0, 0);
    KXQtImageData *qtData = dynamic_cast<KXQtImageData *>(&data);
    return qtData != nullptr && qtData->setDeferred(source, QSize(width, height));
}
