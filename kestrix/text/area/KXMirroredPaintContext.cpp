#include "KXMirroredPaintContext.h"

#include <QPixmap>

#include "KXImageData.h"

KXMirroredPaintContext::KXMirroredPaintContext(KXPaintContext &base) : myBase(base) {}

int KXMirroredPaintContext::mirroredX(int x) const {
    // The surface may be resized between calls, so its width is asked anew.
    return myBase.width() - 1 - x;
}

void KXMirroredPaintContext::clear(KXColor color) {
    myBase.clear(color);
}

void KXMirroredPaintContext::setFont(const std::string &family, int size, bool bold, bool italic) {
    myBase.setFont(family, size, bold, italic);
}

void KXMirroredPaintContext::setColor(KXColor color, int lineStyle) {
    myBase.setColor(color, lineStyle);
}

void KXMirroredPaintContext::setFillColor(KXColor color, int fillStyle) {
    myBase.setFillColor(color, fillStyle);
}

int KXMirroredPaintContext::width() const {
    return myBase.width();
}

int KXMirroredPaintContext::height() const {
    return myBase.height();
}

int KXMirroredPaintContext::stringWidth(const char *text, int length, bool rtl) const {
    return myBase.stringWidth(text, length, rtl);
}

int KXMirroredPaintContext::metricsStringWidth(const char *text, int length, bool rtl) const {
    // Right-to-left text is measured the way it is drawn, so both answers
    // come from the same measure.
    return myBase.stringWidth(text, length, rtl);
}

int KXMirroredPaintContext::spaceWidth() const {
    return myBase.spaceWidth();
}

int KXMirroredPaintContext::stringHeight() const {
    return myBase.stringHeight();
}

int KXMirroredPaintContext::descent() const {
    return myBase.descent();
}

// Runs, images and pixmaps extend to the right of their anchor: the anchor
// moves left by the object's own width so that its extent lands on the
// mirrored extent.
void KXMirroredPaintContext::drawString(int x, int y, const char *text, int length, bool rtl) {
    const int w = myBase.stringWidth(text, length, rtl);
    myBase.drawString(mirroredX(x) - w, y, text, length, rtl);
}

void KXMirroredPaintContext::drawImage(int x, int y, const KXImageData &image) {
    myBase.drawImage(mirroredX(x) - image.width(), y, image);
}

void KXMirroredPaintContext::drawScaledImage(int x, int y, const KXImageData &image, int boxWidth,
                                             int boxHeight, int scalingType) {
    const int w = imageWidth(image, boxWidth, boxHeight, scalingType);
    myBase.drawScaledImage(mirroredX(x) - w, y, image, boxWidth, boxHeight, scalingType);
}

void KXMirroredPaintContext::drawPixmap(int x, int y, const QPixmap &pixmap) {
    // Mirrored like every other object, so that the position indicator's
    // icons stay visible in right-to-left books.
    myBase.drawPixmap(mirroredX(x) - pixmap.width(), y, pixmap);
}

void KXMirroredPaintContext::drawLine(int x0, int y0, int x1, int y1) {
    myBase.drawLine(mirroredX(x0), y0, mirroredX(x1), y1);
}

void KXMirroredPaintContext::fillRectangle(int x0, int y0, int x1, int y1) {
    myBase.fillRectangle(mirroredX(x0), y0, mirroredX(x1), y1);
}

void KXMirroredPaintContext::clearRectangle(int x0, int y0, int x1, int y1) {
    // Clearing stays clearing: filling here would paint the area in whatever
    // fill colour was last set (a selection's, say) instead of white.
    myBase.clearRectangle(mirroredX(x0), y0, mirroredX(x1), y1);
}

void KXMirroredPaintContext::drawFilledCircle(int x, int y, int r) {
    myBase.drawFilledCircle(mirroredX(x), y, r);
}

std::string KXMirroredPaintContext::realFontFamilyName(const std::string &family) const {
    return myBase.realFontFamilyName(family);
}

void KXMirroredPaintContext::fillFamiliesList(std::vector<std::string> &families) const {
    // The wrapped context's own list is the one it fills and caches.
    families = myBase.fontFamilies();
}
