#ifndef KXSINGLEIMAGE_H
#define KXSINGLEIMAGE_H

#include <cstddef>
#include <string>

#include "KXImage.h"
#include "KXSharedPtr.h"

// One encoded picture of a known MIME type. "image/palm" (exactly, letter
// case included) is decoded by the engine itself, every other type by the
// toolkit.
class KXSingleImage : public KXImage {
public:
    explicit KXSingleImage(const std::string &mimeType);
    ~KXSingleImage() override;

    bool isSingle() const override;
    bool isValid() const override;

    const std::string &mimeType() const { return myMimeType; }
    // The encoded bytes; empty when they cannot be had.
    virtual KXSharedPtr<std::string> stringData() const = 0;
    // The first bytes of the encoded picture, at most limit of them (fewer
    // only when the picture is shorter): enough to read its header without
    // reading, or inflating, all of it. By default the whole picture.
    virtual KXSharedPtr<std::string> headData(std::size_t limit) const;
    // An image reading the same bytes that lives on its own, for image data
    // that reads them again when it decodes; empty where a kind cannot be
    // read again on its own (its bytes then stay in memory until decoded).
    virtual KXSharedPtr<KXSingleImage> copy() const;
    // Names where the bytes are (a file, a region of one, an archive
    // member) for the pictures that copy() can read again: two images of
    // the same key read the same bytes, so a picture shown many times is
    // measured once. Empty where a kind has no such place.
    virtual std::string sourceKey() const;

private:
    const std::string myMimeType;
};

#endif // KXSINGLEIMAGE_H
