#ifndef KXFILEIMAGE_H
#define KXFILEIMAGE_H

#include "KXStreamImage.h"

// A picture stored in a file, or in a region of one. The path is an engine
// path, so archive members ("book.zip:images/c.jpg") and compressed files
// work as well as plain files.
class KXFileImage : public KXStreamImage {
public:
    // Offset and size 0 take the whole file.
    KXFileImage(const std::string &mimeType, const std::string &path, std::uint32_t offset = 0,
                std::uint32_t size = 0);
    ~KXFileImage() override;

    KXSharedPtr<KXSingleImage> copy() const override;
    std::string sourceKey() const override;

protected:
    KXSharedPtr<KXInputStream> inputStream() const override;

private:
    const std::string myPath;
    // The size given, before the stream tells it.
    const std::uint32_t myGivenSize;
};

#endif // KXFILEIMAGE_H
