#ifndef PNGSURFACE_H
#define PNGSURFACE_H

#include "KitSurface.h"

namespace emh {

// A pixel surface the kit paints one page into: rows of (right - left)
// pixels, top row first, in the layout the flags choose (page surfaces are
// colour without alpha: R, G, B bytes, every byte 128 before painting).
class PNGSurface : public kit::Surface {
public:
    PNGSurface(bool grey, bool alpha, bool white, int width, int height);
    ~PNGSurface() override;
    PNGSurface(const PNGSurface &) = delete;
    PNGSurface &operator=(const PNGSurface &) = delete;

    int surfaceQuery() override;
    int pixelLayout() override;
    const unsigned char *transferTable() override;
    const unsigned char *ditherClipTable() override;
    int ditherDepth() override;
    unsigned char *lockPixels(int x0, int y0, int x1, int y1, int *stride) override;
    void unlockPixels() override;

    // Bytes per pixel of a layout code.
    static int bytesPerPixel(int layout);
    int stride() const { return (right - left) * bytesPerPixel(layout); }

    int layout;
    int right;
    int bottom;
    int left;
    int top;
    unsigned char *pixels;
};

} // namespace emh

#endif // PNGSURFACE_H
