/*
 * Reads a picture's hexadecimal text back from the file on the first request and keeps the decoded
 * bytes for later ones. A decode that fails stores nothing, so the next request tries again.
 */
#include "RtfImage.h"

#include <climits>

#include "HexDigit.h"
#include "KXFile.h"
#include "KXInputStream.h"

RtfImage::RtfImage(const std::string &mimeType, const std::string &fileName, std::size_t dataOffset,
                   std::size_t dataLength)
    : KXSingleImage(mimeType), fileName(fileName), dataOffset(dataOffset), dataLength(dataLength) {}

RtfImage::~RtfImage() = default;

KXSharedPtr<std::string> RtfImage::stringData() const {
    if (bytes.isNull()) {
        decode();
    }
    return bytes;
}

void RtfImage::decode() const {
    // seek() takes an int, so a larger offset cannot be passed on.
    if (dataOffset > static_cast<std::size_t>(INT_MAX)) {
        return;
    }
    KXSharedPtr<KXInputStream> stream = KXFile(fileName).openInputStream();
    if (stream.isNull() || !stream->open()) {
        return;
    }
    stream->seek(static_cast<int>(dataOffset), false);
    if (stream->offset() != dataOffset) {
        stream->close();
        return;
    }
    KXSharedPtr<std::string> decoded(new std::string());
    // Two digits make one byte; the reservation is capped, whatever length was given.
    const std::size_t expected = dataLength / 2;
    decoded->reserve(expected < MaxPictureSize ? expected : MaxPictureSize);

    // Line breaks and blanks may stand between the digits: only digits
    // pair up, so the bytes are those of the picture that was embedded.
    char block[4096];
    std::size_t done = 0;
    // The first digit of a pair waits here, across blocks too, and -1 means none waits: "4", a
    // line end and "A" give 4 * 16 + 10 = 74.
    int high = -1;
    while (done < dataLength) {
        const std::size_t want =
            dataLength - done < sizeof block ? dataLength - done : sizeof block;
        const std::size_t got = stream->read(block, want);
        for (std::size_t i = 0; i < got; ++i) {
            const int digit = hexDigitValue(block[i]);
            if (digit < 0) {
                continue;
            }
            if (high < 0) {
                high = digit;
            } else {
                decoded->push_back(static_cast<char>(high * 16 + digit));
                high = -1;
            }
        }
        // Checked once a block, so at most 2048 bytes too many are decoded before the picture is
        // dropped.
        if (decoded->size() > MaxPictureSize) {
            stream->close();
            return;
        }
        done += got;
        if (got < want) {
            break;
        }
    }
    stream->close();
    if (!decoded->empty()) {
        bytes = decoded;
    }
}
