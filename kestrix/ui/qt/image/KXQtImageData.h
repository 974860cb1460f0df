#ifndef KXQTIMAGEDATA_H
#define KXQTIMAGEDATA_H

#include <QImage>

#include "KXImageData.h"

// Image data held in a toolkit image. Pictures made by init are 32-bit RGB;
// pictures decoded by the toolkit keep the format it chose.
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

    // Null when there is no picture.
    const QImage *image() const { return myImage.isNull() ? nullptr : &myImage; }
    // Takes a decoded picture; refused (false, no picture) when it is null
    // or larger than any picture may be.
    bool setImage(const QImage &image);

private:
    // Makes the picture one whose pixels can be written and painted on.
    void makeWritable();

    QImage myImage;
    int myX = 0;
    int myY = 0;
};

#endif // KXQTIMAGEDATA_H
