/*
 * Checks a grid of pictures by composing all of it into a scratch image data object, which is
 * dropped once the outcome is known.
 */
#include "KXMultiImage.h"

#include "KXImageData.h"
#include "KXImageManager.h"

KXMultiImage::~KXMultiImage() = default;

bool KXMultiImage::isSingle() const {
    return false;
}

bool KXMultiImage::isValid() const {
    if (!KXImageManager::hasInstance()) {
        return false;
    }
    KXImageManager &manager = KXImageManager::Instance();
    KXSharedPtr<KXImageData> data = manager.createData();
    return !data.isNull() && manager.convertMultiImage(*this, *data);
}
