/*
 * Reads a picture's encoded bytes from a region of a stream, whole or only the head, through one
 * shared routine. Each read opens the stream and, once that succeeded, closes it on every way out.
 * A size of 0 is replaced at the first successful open, and later reads use the stored value.
 */
#include "KXStreamImage.h"

#include <algorithm>
#include <climits>

#include "KXInputStream.h"

KXStreamImage::KXStreamImage(const std::string &mimeType, std::uint32_t offset, std::uint32_t size)
    : KXSingleImage(mimeType), myOffset(offset), mySize(size) {}

KXStreamImage::~KXStreamImage() = default;

KXSharedPtr<std::string> KXStreamImage::stringData() const {
    return readRegion(0, false);
}

KXSharedPtr<std::string> KXStreamImage::headData(std::size_t limit) const {
    return limit == 0 ? KXSharedPtr<std::string>() : readRegion(limit, true);
}

KXSharedPtr<std::string> KXStreamImage::readRegion(std::size_t headLimit, bool refuseLarge) const {
    KXSharedPtr<KXInputStream> stream = inputStream();
    if (stream.isNull() || !stream->open()) {
        return KXSharedPtr<std::string>();
    }
    if (mySize == 0) {
        mySize =
            static_cast<std::uint32_t>(std::min<std::size_t>(stream->openedSize(), UINT32_MAX));
    }
    // seek takes an int, so a larger offset would not survive the cast.
    if (myOffset > static_cast<std::uint32_t>(INT_MAX)) {
        stream->close();
        return KXSharedPtr<std::string>();
    }
    stream->seek(static_cast<int>(myOffset), true);

    // The size comes from a book and the stream may be shorter, so the
    // buffer grows with what is actually read rather than being allocated
    // at the declared size. A size still 0 is unknown: read to the end.
    const bool sizeKnown = mySize != 0;
    if (refuseLarge && sizeKnown && mySize > MaxEncodedSize) {
        stream->close();
        return KXSharedPtr<std::string>();
    }
    // The one byte past the maximum makes an oversized picture show itself: with an unknown size,
    // 33554432 bytes are accepted, while getting 33554433 means there is too much and the result
    // is refused below.
    std::size_t limit = std::min<std::size_t>(sizeKnown ? mySize : SIZE_MAX, MaxEncodedSize + 1);
    if (headLimit != 0) {
        limit = std::min(limit, headLimit);
    }
    constexpr std::size_t chunkSize = 64 * 1024;
    KXSharedPtr<std::string> bytes(new std::string());
    std::size_t got = 0;
    while (got < limit) {
        const std::size_t wanted = std::min(chunkSize, limit - got);
        bytes->resize(got + wanted);
        const std::size_t read = stream->read(&(*bytes)[got], wanted);
        got += read;
        if (read < wanted) {
            break;
        }
    }
    stream->close();
    // A region of known size that delivers nothing gives an empty string, not a null pointer.
    if (got > MaxEncodedSize || (!sizeKnown && got == 0)) {
        return KXSharedPtr<std::string>();
    }
    bytes->resize(got);
    return bytes;
}
