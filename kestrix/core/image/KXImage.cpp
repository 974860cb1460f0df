/*
 * Gives pictures without extra bytes a null pointer by default.
 */
#include "KXImage.h"

KXImage::~KXImage() = default;

KXSharedPtr<std::string> KXImage::auxiliaryData() const {
    return KXSharedPtr<std::string>();
}
