/*
 * Opens the book file, moves to the picture's region and lets the subclass decode it into a new
 * string; a failure before decoding leaves that string empty.
 */
#include "CompressedFileImage.h"

#include <climits>

#include "KXFile.h"
#include "KXInputStream.h"

CompressedFileImage::CompressedFileImage(const std::string &mimeType, const std::string &path,
                                         std::uint32_t offset, std::uint32_t compressedSize)
    : KXSingleImage(mimeType), myPath(path), myOffset(offset), myCompressedSize(compressedSize) {}

CompressedFileImage::~CompressedFileImage() = default;

KXSharedPtr<std::string> CompressedFileImage::stringData() const {
    KXSharedPtr<std::string> bytes(new std::string());
    KXSharedPtr<KXInputStream> stream = KXFile(myPath).openInputStream();
    if (stream.isNull() || !stream->open()) {
        return bytes;
    }
    // seek() takes an int, so a larger offset would not fit; the comparison after it catches a
    // seek that stopped short.
    if (myOffset <= static_cast<std::uint32_t>(INT_MAX)) {
        stream->seek(static_cast<int>(myOffset), true);
        if (stream->offset() == myOffset) {
            decode(*stream, myCompressedSize, *bytes);
        }
    }
    stream->close();
    return bytes;
}
