#include "KXSingleImage.h"

#include "KXImageData.h"
#include "KXImageManager.h"

KXSingleImage::KXSingleImage(const std::string &mimeType) : myMimeType(mimeType) {}

KXSingleImage::~KXSingleImage() = default;

bool KXSingleImage::isSingle() const {
    return true;
}

bool KXSingleImage::isValid() const {
    return KXImageManager::hasInstance() && !KXImageManager::Instance().imageData(*this).isNull();
}
