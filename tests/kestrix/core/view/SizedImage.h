/*
 * Lets tests supply an image whose reported dimensions are fixed at construction, while every
 * operation that would change it does nothing.
 */
#ifndef SIZEDIMAGE_H
#define SIZEDIMAGE_H

#include <cstdint>

#include "KXImageData.h"

// Image data with a size and no pixels.
class SizedImage : public KXImageData {
public:
    SizedImage(int width, int height) : myWidth(width), myHeight(height) {}
    int width() const override { return myWidth; }
    int height() const override { return myHeight; }
    // Ignores its arguments, so width() and height() still give the constructor's values
    // afterwards.
    void init(int, int) override {}
    void setPosition(int, int) override {}
    void moveX(int) override {}
    void moveY(int) override {}
    void setPixel(std::uint8_t, std::uint8_t, std::uint8_t) override {}
    void copyFrom(const KXImageData &, int, int) override {}

private:
    int myWidth;
    int myHeight;
};

#endif // SIZEDIMAGE_H
