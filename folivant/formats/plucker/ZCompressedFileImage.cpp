#include "ZCompressedFileImage.h"

#include <climits>

#include "KXFile.h"
#include "KXInflater.h"
#include "KXInputStream.h"
#include "KXStreamImage.h"

namespace {

const std::size_t PieceSize = 2048;

} // namespace

ZCompressedFileImage::ZCompressedFileImage(const std::string &mimeType, const std::string &path,
                                           std::uint32_t offset, std::uint32_t compressedSize)
    : KXSingleImage(mimeType), myPath(path), myOffset(offset), myCompressedSize(compressedSize) {}

ZCompressedFileImage::~ZCompressedFileImage() = default;

KXSharedPtr<std::string> ZCompressedFileImage::stringData() const {
    KXSharedPtr<std::string> bytes(new std::string());
    KXSharedPtr<KXInputStream> stream = KXFile(myPath).openInputStream();
    if (stream.isNull() || !stream->open()) {
        return bytes;
    }
    if (myOffset <= static_cast<std::uint32_t>(INT_MAX)) {
        stream->seek(static_cast<int>(myOffset), true);
        if (stream->offset() == myOffset) {
            KXInflater inflater(myCompressedSize);
            char piece[PieceSize];
            for (;;) {
                const std::size_t produced = inflater.decompress(*stream, piece, PieceSize);
                bytes->append(piece, produced);
                // A few compressed bytes can claim any size: a picture
                // larger than any picture may be is refused, not held.
                if (bytes->size() > KXStreamImage::MaxEncodedSize) {
                    bytes->clear();
                    break;
                }
                if (produced < PieceSize) {
                    break;
                }
            }
        }
    }
    stream->close();
    return bytes;
}
