#include "ZCompressedFileImage.h"

#include "KXInflater.h"
#include "KXStreamImage.h"

namespace {

const std::size_t PieceSize = 2048;

} // namespace

ZCompressedFileImage::ZCompressedFileImage(const std::string &mimeType, const std::string &path,
                                           std::uint32_t offset, std::uint32_t compressedSize)
    : CompressedFileImage(mimeType, path, offset, compressedSize) {}

ZCompressedFileImage::~ZCompressedFileImage() = default;

void ZCompressedFileImage::decode(KXInputStream &stream, std::uint32_t compressedSize,
                                  std::string &bytes) const {
    KXInflater inflater(compressedSize);
    char piece[PieceSize];
    for (;;) {
        const std::size_t produced = inflater.decompress(stream, piece, PieceSize);
        bytes.append(piece, produced);
        // A few compressed bytes can claim any size: a picture larger than
        // any picture may be is refused, not held.
        if (bytes.size() > KXStreamImage::MaxEncodedSize) {
            bytes.clear();
            return;
        }
        if (produced < PieceSize) {
            return;
        }
    }
}
