#ifndef RTFIMAGE_H
#define RTFIMAGE_H

#include <cstddef>
#include <string>

#include "KXSingleImage.h"

// A picture of an RTF document, kept as the place of its hexadecimal text
// in the file and decoded from there when first needed.
class RtfImage : public KXSingleImage {
public:
    // No picture decodes to more than this; a larger one is refused.
    static constexpr std::size_t MaxPictureSize = 32 * 1024 * 1024;

    RtfImage(const std::string &mimeType, const std::string &fileName, std::size_t dataOffset,
             std::size_t dataLength);
    ~RtfImage() override;

    // The picture's bytes; empty when the file cannot be read again.
    KXSharedPtr<std::string> stringData() const override;

private:
    void decode() const;

    const std::string fileName;
    const std::size_t dataOffset;
    const std::size_t dataLength;
    mutable KXSharedPtr<std::string> bytes;
};

#endif // RTFIMAGE_H
