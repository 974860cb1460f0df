#include "PictureThumbnail.h"

#include "KXQtPictureReader.h"
#include "PhotoViewLabel.h"
#include "PictureScreenHooks.h"

QSize PictureThumbnail::fitted(const QSize &picture) {
    return picture.scaled(kBox, kBox, Qt::KeepAspectRatio);
}

QImage PictureThumbnail::make(const QString &path, const QImage &failure) {
    KXQtPictureReader reader(pictureFilePath(path));
    const QSize size = reader.storedSize();
    QImage image;
    if (PhotoViewLabel::withinLimit(reader)) {
        // Decoders that can scale while decoding (JPEG) do most of the
        // reduction; the final fit below is the same for every format.
        if (reader.scalesWhileDecoding() && (size.width() > 4 * kBox || size.height() > 4 * kBox)) {
            reader.setScaledSize(size.scaled(2 * kBox, 2 * kBox, Qt::KeepAspectRatioByExpanding));
        }
        image = reader.read();
        // A decoder that reported less than it gave is not believed.
        if (image.width() > PhotoViewLabel::kMaxWidth ||
            image.height() > PhotoViewLabel::kMaxHeight) {
            image = QImage();
        }
    }
    // A picture decoded at a reduced scale is fitted by its stored size.
    const QSize shape = image.isNull() ? failure.size() : size;
    if (image.isNull()) {
        image = failure;
    }
    if (image.isNull()) {
        return image;
    }
    return image.scaled(fitted(shape), Qt::IgnoreAspectRatio, Qt::FastTransformation);
}
