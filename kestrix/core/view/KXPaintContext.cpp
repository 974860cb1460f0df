/*
 * Computes the size a picture takes in a box, keeping its proportions, and caches the font family
 * list. Width and height are worked out separately from the same fit(), and their opposite
 * comparisons let one side fill the box while the other is scaled.
 */
#include "KXPaintContext.h"

#include <algorithm>
#include <cstdint>

#include "KXImageData.h"

const std::vector<std::string> &KXPaintContext::fontFamilies() const {
    // An empty answer is not remembered: the next call asks again.
    if (myFamilies.empty()) {
        fillFamiliesList(myFamilies);
    }
    return myFamilies;
}

namespace {

// The box an image is fitted into: a picture that does not fit shrinks the
// box to its own size on the side it overflows; products in 64 bits, since
// a picture may be 16 Mpixels on one side.
struct Fit {
    std::int64_t w, h, boxW, boxH;
    bool empty;
};

Fit fit(int width, int height, int boxWidth, int boxHeight, int scalingType, bool &keep) {
    Fit f{width, height, std::max(boxWidth, 0), std::max(boxHeight, 0), width <= 0 || height <= 0};
    keep = false;
    if (f.empty) {
        return f;
    }
    const bool fits = f.w <= f.boxW && f.h <= f.boxH;
    if (fits) {
        keep = scalingType == KXPaintContext::SCALE_KEEP_SIZE;
    } else {
        f.boxW = std::min(f.w, f.boxW);
        f.boxH = std::min(f.h, f.boxH);
    }
    return f;
}

} // namespace

int KXPaintContext::fittedWidth(int width, int height, int boxWidth, int boxHeight,
                                int scalingType) {
    bool keep;
    const Fit f = fit(width, height, boxWidth, boxHeight, scalingType, keep);
    if (f.empty) {
        return 0;
    }
    if (keep) {
        return width;
    }
    // Compares w / h with boxW / boxH without dividing; a picture narrower than the box is bound
    // by the height. 300 x 600 in 200 x 200 gives (300 * 200 + 300) / 600 = 100, half of h being
    // added to round to nearest.
    if (f.w * f.boxH < f.boxW * f.h) {
        return static_cast<int>((f.w * f.boxH + f.h / 2) / f.h);
    }
    return static_cast<int>(f.boxW);
}

int KXPaintContext::fittedHeight(int width, int height, int boxWidth, int boxHeight,
                                 int scalingType) {
    bool keep;
    const Fit f = fit(width, height, boxWidth, boxHeight, scalingType, keep);
    if (f.empty) {
        return 0;
    }
    if (keep) {
        return height;
    }
    // With equal proportions neither this test nor the one in fittedWidth holds, so both sides
    // take the box exactly.
    if (f.w * f.boxH > f.boxW * f.h) {
        return static_cast<int>((f.h * f.boxW + f.w / 2) / f.w);
    }
    return static_cast<int>(f.boxH);
}

int KXPaintContext::imageWidth(const KXImageData &image, int boxWidth, int boxHeight,
                               int scalingType) {
    return fittedWidth(image.width(), image.height(), boxWidth, boxHeight, scalingType);
}

int KXPaintContext::imageHeight(const KXImageData &image, int boxWidth, int boxHeight,
                                int scalingType) {
    return fittedHeight(image.width(), image.height(), boxWidth, boxHeight, scalingType);
}
