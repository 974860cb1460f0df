#ifndef ZCOMPRESSEDFILEIMAGE_H
#define ZCOMPRESSEDFILEIMAGE_H

#include <cstdint>
#include <string>

#include "KXSingleImage.h"

// A picture stored as raw deflate data in a region of a book file;
// inflated anew each time it is drawn.
class ZCompressedFileImage : public KXSingleImage {
public:
    ZCompressedFileImage(const std::string &mimeType, const std::string &path, std::uint32_t offset,
                         std::uint32_t compressedSize);
    ~ZCompressedFileImage() override;

    // Empty when the file cannot be read or the picture would inflate
    // beyond what any picture may hold.
    KXSharedPtr<std::string> stringData() const override;

private:
    const std::string myPath;
    const std::uint32_t myOffset;
    const std::uint32_t myCompressedSize;
};

#endif // ZCOMPRESSEDFILEIMAGE_H
