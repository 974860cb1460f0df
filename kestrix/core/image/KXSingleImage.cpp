/*
 * Supplies the defaults of a single picture: its head is all its bytes, and it offers no copy and
 * no key.
 */
#include "KXSingleImage.h"

#include "KXImageData.h"
#include "KXImageManager.h"

KXSingleImage::KXSingleImage(const std::string &mimeType) : myMimeType(mimeType) {}

KXSingleImage::~KXSingleImage() = default;

bool KXSingleImage::isSingle() const {
    return true;
}

bool KXSingleImage::isValid() const {
    if (!KXImageManager::hasInstance()) {
        return false;
    }
    const KXSharedPtr<KXImageData> data = KXImageManager::Instance().imageData(*this);
    // imageData may only have measured the picture, so its pixels are decoded here to prove them.
    return !data.isNull() && data->decode();
}

KXSharedPtr<std::string> KXSingleImage::headData(std::size_t) const {
    return stringData();
}

KXSharedPtr<KXSingleImage> KXSingleImage::copy() const {
    return KXSharedPtr<KXSingleImage>();
}

std::string KXSingleImage::sourceKey() const {
    return std::string();
}
