#ifndef KXIMAGEDATA_H
#define KXIMAGEDATA_H

#include <cstdint>

// A decoded picture that the paint context can measure and draw. Decoders
// fill it through a cursor: place it, set the pixel under it, move on.
class KXImageData {
public:
    // The largest picture any decoder may make, in the engine and on the
    // device alike: as many pixels as the largest picture the picture viewer
    // opens (2492 x 1844), 18 MB of 32-bit pixels, which the device's memory
    // holds beside a page and a copy for the screen. A picture declares its
    // own size, so the size is checked before anything is allocated.
    static constexpr std::int64_t MaxPixels = std::int64_t(2492) * 1844;
    // Whether a picture of that size may be made (0 by anything is empty
    // and allowed).
    static bool isAllowedSize(std::int64_t width, std::int64_t height) {
        return width >= 0 && height >= 0 && width <= MaxPixels && height <= MaxPixels &&
               width * height <= MaxPixels;
    }

    KXImageData() = default;
    KXImageData(const KXImageData &) = delete;
    KXImageData &operator=(const KXImageData &) = delete;
    virtual ~KXImageData() = default;

    virtual int width() const = 0;
    virtual int height() const = 0;

    // Replaces the picture by one of width x height pixels; a size that
    // isAllowedSize refuses leaves no picture (width and height 0).
    virtual void init(int width, int height) = 0;
    virtual void setPosition(int x, int y) = 0;
    virtual void moveX(int delta) = 0;
    virtual void moveY(int delta) = 0;
    // Sets the pixel under the cursor; outside the picture nothing changes.
    virtual void setPixel(std::uint8_t red, std::uint8_t green, std::uint8_t blue) = 0;
    // Draws the whole source with its top left corner at (x, y).
    virtual void copyFrom(const KXImageData &source, int x, int y) = 0;
    // Decodes the pixels of a picture whose decoding was left until they
    // are needed (KXImageManager::convertImageDeferred); false when they do
    // not decode. Data decoded at once has nothing left to do.
    virtual bool decode() { return true; }
};

#endif // KXIMAGEDATA_H
