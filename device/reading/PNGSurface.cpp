/*
 * Keeps one page picture in a single heap block that a painter fills through lockPixels. The
 * constructor turns the flags into a layout code, and bytesPerPixel turns that code into a pixel
 * size, on which the block size, the stride and the locked address all rest. Grey without alpha,
 * layout 0, is the one layout that reports dithering.
 */
#include "PNGSurface.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>

#include "PageViewState.h"

namespace {

bool pngSurfaceLittleEndian() {
    const uint16_t one = 1;
    unsigned char first = 0;
    std::memcpy(&first, &one, 1);
    return first == 1;
}

} // namespace

namespace emh {

int PNGSurface::bytesPerPixel(int layout) {
    // Layout 2 gives 3 bytes; 34 also has a bit of 0x330 and gives 4; 16 gives 1 + 1 = 2.
    int bytes = (layout & 0x3) != 0 ? 3 : ((layout & 0xC) != 0 ? 2 : 1);
    if ((layout & 0x330) != 0) {
        ++bytes;
    }
    return bytes;
}

PNGSurface::PNGSurface(bool grey, bool alpha, bool white, int width, int height)
    : right(width < 0 ? 0 : width), bottom(height < 0 ? 0 : height), left(0), top(0),
      pixels(nullptr) {
    const bool little = pngSurfaceLittleEndian();
    if (grey) {
        layout = alpha ? 16 : 0;
    } else if (alpha) {
        layout = little ? 34 : 17;
    } else {
        layout = little ? 2 : 1;
    }
    const std::size_t size = static_cast<std::size_t>(right) * static_cast<std::size_t>(bottom) *
                             static_cast<std::size_t>(bytesPerPixel(layout));
    // An empty page still gets one byte, so a null block means that the allocation failed;
    // lockPixels passes that null on.
    pixels = new (std::nothrow) unsigned char[size == 0 ? 1 : size];
    if (pixels != nullptr) {
        std::memset(pixels, alpha ? 0 : (white ? 255 : 128), size);
    }
}

PNGSurface::~PNGSurface() {
    delete[] pixels;
}

int PNGSurface::surfaceQuery() {
    return 0;
}

int PNGSurface::pixelLayout() {
    return layout;
}

const unsigned char *PNGSurface::transferTable() {
    static unsigned char table[256];
    static const bool built = [] {
        const double gamma = 1.0;
        for (int i = 0; i < 256; ++i) {
            table[i] =
                static_cast<unsigned char>(std::floor(255.0 * std::pow(i / 255.0, gamma) + 0.5));
        }
        return true;
    }();
    (void)built;
    return table;
}

const unsigned char *PNGSurface::ditherClipTable() {
    return layout == 0 && KitDitherDepth >= 1 && KitDitherDepth <= 3 ? KitGreyClipTable : nullptr;
}

int PNGSurface::ditherDepth() {
    return layout == 0 ? KitDitherDepth : 0;
}

unsigned char *PNGSurface::lockPixels(int x0, int y0, int, int, int *strideOut) {
    const int rowBytes = stride();
    if (strideOut != nullptr) {
        *strideOut = rowBytes;
    }
    if (pixels == nullptr) {
        return nullptr;
    }
    // With rows of 580 RGB pixels the stride is 1740, so (10, 2) lies 30 + 3480 = 3510 bytes in.
    return pixels + static_cast<std::ptrdiff_t>(x0 - left) * bytesPerPixel(layout) +
           static_cast<std::ptrdiff_t>(y0 - top) * rowBytes;
}

void PNGSurface::unlockPixels() {}

} // namespace emh
