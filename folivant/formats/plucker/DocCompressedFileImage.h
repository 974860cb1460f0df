#ifndef DOCCOMPRESSEDFILEIMAGE_H
#define DOCCOMPRESSEDFILEIMAGE_H

#include "CompressedFileImage.h"

// A picture stored PalmDoc-compressed in a region of a book file.
class DocCompressedFileImage : public CompressedFileImage {
public:
    DocCompressedFileImage(const std::string &mimeType, const std::string &path,
                           std::uint32_t offset, std::uint32_t compressedSize);
    ~DocCompressedFileImage() override;

protected:
    void decode(KXInputStream &stream, std::uint32_t compressedSize,
                std::string &bytes) const override;
};

#endif // DOCCOMPRESSEDFILEIMAGE_H
