#ifndef KXMIRROREDPAINTCONTEXT_H
#define KXMIRROREDPAINTCONTEXT_H

#include "KXPaintContext.h"

// Right-to-left books are laid out left to right and drawn through this
// context, which flips every horizontal coordinate about the wrapped
// surface's width. Measuring passes straight through; text is handed on
// unreversed with its right-to-left flag. The wrapped context is not owned.
class KXMirroredPaintContext : public KXPaintContext {
public:
    explicit KXMirroredPaintContext(KXPaintContext &base);

    void clear(KXColor color) override;

    void setFont(const std::string &family, int size, bool bold, bool italic) override;
    void setColor(KXColor color, int lineStyle = SOLID_LINE) override;
    void setFillColor(KXColor color, int fillStyle = SOLID_FILL) override;

    int width() const override;
    int height() const override;

    int stringWidth(const char *text, int length, bool rtl) const override;
    int metricsStringWidth(const char *text, int length, bool rtl) const override;
    int spaceWidth() const override;
    int stringHeight() const override;
    int descent() const override;
    void drawString(int x, int y, const char *text, int length, bool rtl) override;

    void drawImage(int x, int y, const KXImageData &image) override;
    void drawScaledImage(int x, int y, const KXImageData &image, int boxWidth, int boxHeight,
                         int scalingType) override;
    void drawPixmap(int x, int y, const QPixmap &pixmap) override;

    void drawLine(int x0, int y0, int x1, int y1) override;
    void fillRectangle(int x0, int y0, int x1, int y1) override;
    void clearRectangle(int x0, int y0, int x1, int y1) override;
    void drawFilledCircle(int x, int y, int r) override;

    std::string realFontFamilyName(const std::string &family) const override;

protected:
    void fillFamiliesList(std::vector<std::string> &families) const override;

private:
    // The mirror image of a point.
    int mirroredX(int x) const;

    KXPaintContext &myBase;
};

#endif // KXMIRROREDPAINTCONTEXT_H
