#ifndef COMPRESSEDFILEIMAGE_H
#define COMPRESSEDFILEIMAGE_H

#include <cstdint>
#include <string>

#include "KXSingleImage.h"

class KXInputStream;

// A picture stored compressed in a region of a book file; decoded anew each
// time it is drawn, so that a book's pictures are not held in memory.
class CompressedFileImage : public KXSingleImage {
public:
    CompressedFileImage(const std::string &mimeType, const std::string &path, std::uint32_t offset,
                        std::uint32_t compressedSize);
    ~CompressedFileImage() override;

    // Empty when the file cannot be read or the region lies beyond its end.
    KXSharedPtr<std::string> stringData() const override;

protected:
    // The picture decoded from stream, which stands at the start of the
    // region of compressedSize bytes; bytes is empty on entry.
    virtual void decode(KXInputStream &stream, std::uint32_t compressedSize,
                        std::string &bytes) const = 0;

private:
    const std::string myPath;
    const std::uint32_t myOffset;
    const std::uint32_t myCompressedSize;
};

#endif // COMPRESSEDFILEIMAGE_H
