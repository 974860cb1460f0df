#ifndef KXPAINTCONTEXT_H
#define KXPAINTCONTEXT_H

#include <string>
#include <vector>

#include "KXColor.h"

class KXImageData;
class QPixmap;

// Everything an engine view draws with. Coordinates are pixels of the
// canvas, y growing downwards; strings are UTF-8 bytes with their byte
// length. The toolkit layer implements it (KXQtPaintContext).
class KXPaintContext {
public:
    enum LineStyle { SOLID_LINE = 0, DASH_LINE = 1 }; // any style but 0 is dashed
    enum FillStyle { SOLID_FILL = 0, HALF_FILL = 1 }; // any style but 0 is a 50 % halftone
    enum ScalingType {
        SCALE_FIT_TO_BOX = 0, // enlarge a picture that fits up to the box
        SCALE_KEEP_SIZE = 1,  // a picture that fits keeps its size
    };

    KXPaintContext() = default;
    KXPaintContext(const KXPaintContext &) = delete;
    KXPaintContext &operator=(const KXPaintContext &) = delete;
    virtual ~KXPaintContext() = default;

    virtual void clear(KXColor color) = 0;

    virtual void setFont(const std::string &family, int size, bool bold, bool italic) = 0;
    virtual void setColor(KXColor color, int lineStyle = SOLID_LINE) = 0;
    virtual void setFillColor(KXColor color, int fillStyle = SOLID_FILL) = 0;

    virtual int width() const = 0;
    virtual int height() const = 0;

    virtual int stringWidth(const char *text, int length, bool rtl) const = 0;
    // The width by the toolkit's font metrics alone, never by device tables.
    virtual int metricsStringWidth(const char *text, int length, bool rtl) const = 0;
    virtual int spaceWidth() const = 0;
    virtual int stringHeight() const = 0;
    virtual int descent() const = 0;
    // (x, y) is the start of the baseline.
    virtual void drawString(int x, int y, const char *text, int length, bool rtl) = 0;

    // (x, y) is the image's bottom-left corner.
    virtual void drawImage(int x, int y, const KXImageData &image) = 0;
    // Fits the image into the box by imageWidth and imageHeight.
    virtual void drawScaledImage(int x, int y, const KXImageData &image, int boxWidth,
                                 int boxHeight, int scalingType) = 0;
    // (x, y) is the pixmap's top-left corner.
    virtual void drawPixmap(int x, int y, const QPixmap &pixmap) = 0;

    // Both end points are drawn.
    virtual void drawLine(int x0, int y0, int x1, int y1) = 0;
    // Two opposite corners in either order, both included, in the fill colour.
    virtual void fillRectangle(int x0, int y0, int x1, int y1) = 0;
    // As fillRectangle, in white.
    virtual void clearRectangle(int x0, int y0, int x1, int y1) = 0;
    // Outline in the line colour, inside in the fill colour.
    virtual void drawFilledCircle(int x, int y, int r) = 0;

    // The family that really serves a requested family name.
    virtual std::string realFontFamilyName(const std::string &family) const = 0;

    // The available font families; the toolkit is asked only while the
    // cached list is empty.
    const std::vector<std::string> &fontFamilies() const;

    // The size an image takes in a box of boxWidth x boxHeight: a picture
    // larger than the box is reduced, one that fits is enlarged to the box
    // unless scalingType is SCALE_KEEP_SIZE; proportions are kept.
    static int imageWidth(const KXImageData &image, int boxWidth, int boxHeight, int scalingType);
    static int imageHeight(const KXImageData &image, int boxWidth, int boxHeight, int scalingType);
    // The same rule on plain sizes.
    static int fittedWidth(int width, int height, int boxWidth, int boxHeight, int scalingType);
    static int fittedHeight(int width, int height, int boxWidth, int boxHeight, int scalingType);

protected:
    virtual void fillFamiliesList(std::vector<std::string> &families) const = 0;

private:
    mutable std::vector<std::string> myFamilies;
};

#endif // KXPAINTCONTEXT_H
