/*
 * Paints the test view white before its picture, if it has one, and builds pictures whose colours
 * encode pixel positions.
 */
#include "QtViewTestSupport.h"

#include <QPixmap>

#include "KXPaintContext.h"

const KXTypeId qtviewtest::PictureView::TYPE_ID(&KXView::TYPE_ID);

void qtviewtest::PictureView::paint() {
    ++paints;
    context().clear(KXColor(255, 255, 255));
    if (!picture.isNull()) {
        context().drawPixmap(0, 0, QPixmap::fromImage(picture));
    }
}

QImage qtviewtest::uniquePicture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Red and green repeat every 256 pixels, so blue carries the tile: (300, 10) gives 44,
            // 10, 80, but (44, 10) gives 44, 10, 64. Heights above 4096 would repeat colours once
            // the picture is wider than 256.
            image.setPixel(x, y, qRgb(x % 256, y % 256, 64 + (x / 256) * 16 + (y / 256)));
        }
    }
    return image;
}
