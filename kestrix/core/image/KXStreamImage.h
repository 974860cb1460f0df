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
    // At most limit bytes from the region's start; empty when the region
    // is declared larger than MaxEncodedSize, which stringData refuses.
    KXSharedPtr<std::string> headData(std::size_t limit) const override;

protected:
    virtual KXSharedPtr<KXInputStream> inputStream() const = 0;
    std::uint32_t offset() const { return myOffset; }
    // The size given or, once the stream was opened, the one it told.
    std::uint32_t regionSize() const { return mySize; }

private:
    // The region's bytes, at most limit of them (limit 0: all, up to one
    // past MaxEncodedSize); empty when they cannot be had, or when
    // refuseLarge and the region is declared larger than MaxEncodedSize.
    KXSharedPtr<std::string> readRegion(std::size_t limit, bool refuseLarge) const;

    const std::uint32_t myOffset;
    mutable std::uint32_t mySize;
};

#endif // KXSTREAMIMAGE_H
