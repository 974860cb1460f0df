// Arbitrary bytes as a picture file: the size check before decoding, the
// viewer's decode and paint at a zoom and a quarter turn, and a thumbnail.
// A picture whose header claims a size above the limit is never decoded.
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cstdint>

#include "PhotoViewLabel.h"
#include "PictureThumbnail.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static int argc = 1;
    static char name[] = "fuzz_pictures";
    static char *argv[] = {name, nullptr};
    static QApplication *app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    (void)app;
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            return 0;
        }
        file.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
    }
    const QImage loaded = PhotoViewLabel::loadLimited(path);
    if (!loaded.isNull() && (loaded.width() > PhotoViewLabel::kMaxWidth ||
                             loaded.height() > PhotoViewLabel::kMaxHeight)) {
        __builtin_trap();
    }
    QImage failure(8, 8, QImage::Format_RGB32);
    failure.fill(Qt::gray);
    PictureThumbnail::make(path, failure);
    static PhotoViewLabel *label = new PhotoViewLabel(nullptr, path);
    label->setPhotoPath(path);
    label->setPhotoSize(size > 0 ? 100 + data[0] : 612, 792);
    label->setPhotoRotation(size > 1 ? data[1] % 6 : 4, size > 2 && (data[2] & 1) != 0);
    label->paintedImage();
    return 0;
}
