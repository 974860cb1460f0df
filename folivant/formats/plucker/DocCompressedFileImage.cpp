#include "DocCompressedFileImage.h"

#include <climits>
#include <vector>

#include "KXFile.h"
#include "KXInputStream.h"
#include "PalmDocDecompressor.h"

namespace {

const std::size_t MaxExpandedSize = 65535;
// PalmDoc data spends at most two bytes on a byte it produces: more input
// than this can add nothing to a full picture.
const std::uint32_t MaxUsefulInput = 2 * MaxExpandedSize + 2;

} // namespace

DocCompressedFileImage::DocCompressedFileImage(const std::string &mimeType, const std::string &path,
                                               std::uint32_t offset, std::uint32_t compressedSize)
    : KXSingleImage(mimeType), myPath(path), myOffset(offset), myCompressedSize(compressedSize) {}

DocCompressedFileImage::~DocCompressedFileImage() = default;

KXSharedPtr<std::string> DocCompressedFileImage::stringData() const {
    KXSharedPtr<std::string> bytes(new std::string());
    KXSharedPtr<KXInputStream> stream = KXFile(myPath).openInputStream();
    if (stream.isNull() || !stream->open()) {
        return bytes;
    }
    if (myOffset <= static_cast<std::uint32_t>(INT_MAX)) {
        stream->seek(static_cast<int>(myOffset), true);
        if (stream->offset() == myOffset) {
            std::vector<char> expanded(MaxExpandedSize);
            const std::uint32_t input =
                myCompressedSize < MaxUsefulInput ? myCompressedSize : MaxUsefulInput;
            const std::size_t produced =
                PalmDocDecompressor().decompress(*stream, expanded.data(), input, MaxExpandedSize);
            bytes->assign(expanded.data(), produced);
        }
    }
    stream->close();
    return bytes;
}
