#ifndef PICTURETHUMBNAIL_H
#define PICTURETHUMBNAIL_H

#include <QImage>
#include <QString>

// The thumbnail of one picture for a cell of the thumbnail pages: the
// picture fitted into 150 x 150 (smaller ones enlarged), or the failure
// picture for a file that cannot be decoded or is larger than the viewer
// opens (2492 x 1844). The size is read before decoding, and JPEG
// pictures are decoded at a reduced scale near the thumbnail's size.
class PictureThumbnail {
public:
    static constexpr int kBox = 150;

    // failure is used, fitted into the box like a picture, when the picture
    // cannot be shown (the screens pass ":/image/downfail.png").
    static QImage make(const QString &path, const QImage &failure);
    // The size of the thumbnail of a picture of that size.
    static QSize fitted(const QSize &picture);
};

#endif // PICTURETHUMBNAIL_H
