#ifndef KXQTIMAGEDATA_H
#define KXQTIMAGEDATA_H

#include <QImage>
#include <QSize>

#include <string>

#include "KXImageData.h"
#include "KXSharedPtr.h"
#include "KXSingleImage.h"

// Image data held in a toolkit image. Pictures made by init are 32-bit RGB;
// pictures decoded by the toolkit keep the format it chose.
//
// A picture may also be held undecoded (setDeferred): its encoded bytes, or
// an image that reads them again, and the size its header says it decodes
// at. Its size is known at once, and
// its pixels are decoded the first time anything needs them (image(),
// copyFrom, the cursor), so a page that is only measured, as when pages are
// counted, never decodes it.
class KXQtImageData : public KXImageData {
public:
    KXQtImageData() = default;
    ~KXQtImageData() override;

    int width() const override;
    int height() const override;
    void init(int width, int height) override;
    void setPosition(int x, int y) override;
    void moveX(int delta) override;
    void moveY(int delta) override;
    void setPixel(std::uint8_t red, std::uint8_t green, std::uint8_t blue) override;
    // Does nothing unless both pictures exist and the source is toolkit
    // image data too.
    void copyFrom(const KXImageData &source, int x, int y) override;

    bool decode() override;

    // Null when there is no picture (a held picture that does not decode
    // has none). Decodes a held picture.
    const QImage *image() const;
    // Takes a decoded picture; refused (false, no picture) when it is null
    // or larger than any picture may be.
    bool setImage(const QImage &image);
    // Holds the bytes of a picture that decodes at size (as the picture
    // reader reads its header) undecoded; refused (false, no picture) when
    // the size is empty or larger than any picture may be. Decoded, the
    // picture must come out at that size, or it has none.
    bool setDeferred(const KXSharedPtr<std::string> &bytes, const QSize &size);
    // The same for a picture whose bytes source reads when it is decoded.
    bool setDeferred(const KXSharedPtr<KXSingleImage> &source, const QSize &size);

private:
    // Decodes a held picture, once.
    void decodeHeld() const;
    // Makes the picture one whose pixels can be written and painted on.
    void makeWritable();

    mutable QImage myImage;
    // The bytes of a picture held undecoded, null once decoded or dropped.
    mutable KXSharedPtr<std::string> myHeldBytes;
    // Or the image that reads them, null once decoded or dropped.
    mutable KXSharedPtr<KXSingleImage> myHeldSource;
    // Set by setDeferred: the size is the held one, decoded or not.
    bool myHeld = false;
    QSize myHeldSize;
    int myX = 0;
    int myY = 0;
};

#endif // KXQTIMAGEDATA_H
