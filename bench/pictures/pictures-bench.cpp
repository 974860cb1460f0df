// The picture screens' slow paths, each against its floor:
// - a thumbnail page: nine 2492 x 1844 JPEG pictures made into thumbnails,
//   against "djpeg -scale 1/8" of the same nine files (aim 1.5);
// - a move, zoom or rotate key's repaint of the single-picture view, from
//   the picture decoded for its path, against one full decode of the same
//   picture, measured in the same run (aim 0.5).
// Usage: pictures-bench WORK     (built and run by bench/pictures/run)

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include "../support/BenchTiming.h"
#include "PhotoViewLabel.h"
#include "PictureThumbnail.h"

namespace {

// A photograph-like picture: smooth gradients with noise and shapes, so
// that the JPEG decoder has real work.
QImage picturesBenchPhoto(int seed) {
    QImage image(2492, 1844, QImage::Format_RGB32);
    std::mt19937 random(static_cast<unsigned>(seed));
    for (int y = 0; y < image.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int noise = static_cast<int>(random() % 24);
            line[x] = qRgb((x / 10 + noise + seed * 30) & 255, (y / 8 + noise) & 255,
                           ((x + y) / 16 + noise) & 255);
        }
    }
    QPainter painter(&image);
    for (int i = 0; i < 40; ++i) {
        painter.setBrush(QColor::fromRgb(static_cast<QRgb>(random())));
        painter.drawEllipse(static_cast<int>(random() % 2400), static_cast<int>(random() % 1700),
                            120 + static_cast<int>(random() % 300),
                            90 + static_cast<int>(random() % 200));
    }
    return image;
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    const QString work = QString::fromLocal8Bit(argc > 1 ? argv[1] : "/tmp");
    QStringList paths;
    for (int i = 0; i < 9; ++i) {
        const QString path = work + QStringLiteral("/photo%1.jpg").arg(i);
        picturesBenchPhoto(i).save(path, "JPEG", 90);
        paths << path;
    }
    QImage failure(150, 150, QImage::Format_RGB32);
    failure.fill(Qt::gray);

    const double page = benchMedianMs(5, [&] {
        for (const QString &path : paths) {
            if (PictureThumbnail::make(path, failure).size() != QSize(150, 110)) {
                std::fprintf(stderr, "a thumbnail failed\n");
            }
        }
    });
    const double djpeg = benchMedianMs(5, [&] {
        for (const QString &path : paths) {
            QProcess process;
            process.setStandardOutputFile(QProcess::nullDevice());
            process.start(QStringLiteral("djpeg"),
                          {QStringLiteral("-scale"), QStringLiteral("1/8"), path});
            process.waitForFinished(60000);
        }
    });

    PhotoViewLabel label(nullptr, paths[0]);
    label.paintedImage(); // the opening paint decodes the picture
    const double full = benchMedianMs(7, [&] {
        QImageReader reader(paths[0]);
        if (reader.read().isNull()) {
            std::fprintf(stderr, "the decode failed\n");
        }
    });
    int step = 0;
    const double key = benchMedianMs(7, [&] {
        // Move, zoom and turn in turn, each followed by its repaint.
        switch (step++ % 3) {
        case 0:
            label.movePhotoLeft();
            break;
        case 1:
            label.setPhotoSize(612, 792);
            break;
        default:
            label.setPhotoRotation(4, true);
            break;
        }
        if (label.paintedImage().isNull()) {
            std::fprintf(stderr, "the repaint failed\n");
        }
    });
    std::printf(
        "thumbnail page of nine 2492 x 1844 JPEGs %.1f ms, djpeg -scale 1/8 of them %.1f ms: "
        "ratio %.2f (aim 1.5)\n",
        page, djpeg, page / djpeg);
    std::printf("key repaint %.1f ms, one full decode %.1f ms: ratio %.2f (aim 0.5)\n", key, full,
                key / full);
    std::printf("pictures: ratio %.2f (aim 1.5)\n", page / djpeg);
    return 0;
}
