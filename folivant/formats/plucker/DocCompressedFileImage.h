#ifndef DOCCOMPRESSEDFILEIMAGE_H
#define DOCCOMPRESSEDFILEIMAGE_H

#include <cstdint>
#include <string>

#include "KXSingleImage.h"

// A picture stored PalmDoc-compressed in a region of a book file; expanded
// anew each time it is drawn.
class DocCompressedFileImage : public KXSingleImage {
public:
    DocCompressedFileImage(const std::string &mimeType, const std::string &path,
                           std::uint32_t offset, std::uint32_t compressedSize);
    ~DocCompressedFileImage() override;

    // Empty when the file cannot be read.
    KXSharedPtr<std::string> stringData() const override;

private:
    const std::string myPath;
    const std::uint32_t myOffset;
    const std::uint32_t myCompressedSize;
};

#endif // DOCCOMPRESSEDFILEIMAGE_H
