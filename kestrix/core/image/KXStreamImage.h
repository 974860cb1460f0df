#ifndef KXSTREAMIMAGE_H
#define KXSTREAMIMAGE_H

#include <cstdint>

#include "KXSingleImage.h"

class KXInputStream;

// A picture stored as a region of a stream: size bytes from offset.
class KXStreamImage : public KXSingleImage {
public:
    // A size of 0 stands for the stream's whole opened size, which replaces
    // it on first use.
    KXStreamImage(const std::string &mimeType, std::uint32_t offset, std::uint32_t size);
    ~KXStreamImage() override;

    // No picture's encoded bytes are read beyond this many; a larger one is
    // refused rather than held in memory (a compressed member may claim or
    // inflate to any size).
    static constexpr std::size_t MaxEncodedSize = 32 * 1024 * 1024;

    // The bytes of the region that the stream delivers; a stream that ends
    // early gives fewer. With size 0 and a stream that cannot tell its size
    // (a gzip or bzip2 file), everything up to the stream's end.
    KXSharedPtr<std::string> stringData() const override;

protected:
    virtual KXSharedPtr<KXInputStream> inputStream() const = 0;

private:
    const std::uint32_t myOffset;
    mutable std::uint32_t mySize;
};

#endif // KXSTREAMIMAGE_H
