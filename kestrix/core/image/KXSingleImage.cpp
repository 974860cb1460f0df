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
    return !data.isNull() && data->decode();
}
