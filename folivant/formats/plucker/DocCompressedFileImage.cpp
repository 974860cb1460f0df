#include "DocCompressedFileImage.h"

#include <vector>

#include "PalmDocDecompressor.h"

namespace {

const std::size_t MaxExpandedSize = 65535;
// PalmDoc data spends at most two bytes on a byte it produces: more input
// than this can add nothing to a full picture.
const std::uint32_t MaxUsefulInput = 2 * MaxExpandedSize + 2;

} // namespace

DocCompressedFileImage::DocCompressedFileImage(const std::string &mimeType, const std::string &path,
                                               std::uint32_t offset, std::uint32_t compressedSize)
    : CompressedFileImage(mimeType, path, offset, compressedSize) {}

DocCompressedFileImage::~DocCompressedFileImage() = default;

void DocCompressedFileImage::decode(KXInputStream &stream, std::uint32_t compressedSize,
                                    std::string &bytes) const {
    std::vector<char> expanded(MaxExpandedSize);
    const std::uint32_t input = compressedSize < MaxUsefulInput ? compressedSize : MaxUsefulInput;
    const std::size_t produced =
        PalmDocDecompressor().decompress(stream, expanded.data(), input, MaxExpandedSize);
    bytes.assign(expanded.data(), produced);
}
