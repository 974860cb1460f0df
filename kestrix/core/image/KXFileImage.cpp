/*
 * Supplies a stream picture with its bytes by opening the path anew for each stream asked for.
 */
#include "KXFileImage.h"

#include <string>

#include "KXFile.h"
#include "KXInputStream.h"
#include "KXLogger.h"

KXFileImage::KXFileImage(const std::string &mimeType, const std::string &path, std::uint32_t offset,
                         std::uint32_t size)
    : KXStreamImage(mimeType, offset, size), myPath(path), myGivenSize(size) {}

KXFileImage::~KXFileImage() = default;

KXSharedPtr<KXInputStream> KXFileImage::inputStream() const {
    KXLogger::Instance().println("image", "Reading image from file " + myPath);
    return KXFile(myPath).openInputStream();
}

KXSharedPtr<KXSingleImage> KXFileImage::copy() const {
    return KXSharedPtr<KXSingleImage>(new KXFileImage(mimeType(), myPath, offset(), regionSize()));
}

std::string KXFileImage::sourceKey() const {
    // The line breaks keep the numbers apart: without them offset 1 with size 23 and offset 12
    // with size 3 would both end in "123".
    return myPath + '\n' + std::to_string(offset()) + '\n' + std::to_string(myGivenSize);
}
