#ifndef ZCOMPRESSEDFILEIMAGE_H
#define ZCOMPRESSEDFILEIMAGE_H

#include "CompressedFileImage.h"

// A picture stored as raw deflate data in a region of a book file.
class ZCompressedFileImage : public CompressedFileImage {
public:
    ZCompressedFileImage(const std::string &mimeType, const std::string &path, std::uint32_t offset,
                         std::uint32_t compressedSize);
    ~ZCompressedFileImage() override;

protected:
    // Leaves bytes empty when the picture would inflate beyond what any
    // picture may hold.
    void decode(KXInputStream &stream, std::uint32_t compressedSize,
                std::string &bytes) const override;
};

#endif // ZCOMPRESSEDFILEIMAGE_H
