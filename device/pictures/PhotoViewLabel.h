#ifndef PHOTOVIEWLABEL_H
#define PHOTOVIEWLABEL_H

#include <QImage>
#include <QString>
#include <QWidget>

class KXQtPictureReader;

// The picture of the single-picture view: one picture file scaled into a
// scale box (keeping its proportions), drawn at an offset and turned by
// quarter turns. The file is decoded once for its path and kept for the
// zoom, move and rotate repaints; a failed load is tried again at each
// paint. Pictures above 2492 x 1844 pixels are never decoded.
class PhotoViewLabel : public QWidget {
public:
    static constexpr int kMaxWidth = 2492;
    static constexpr int kMaxHeight = 1844;
    static constexpr int kMoveStep = 60;

    PhotoViewLabel(QWidget *parent, const QString &path, Qt::WindowFlags flags = Qt::WindowFlags());

    // A new picture: box 510 x 660, offset 0, 0, rotation off; marks the
    // picture in the file index ("1" in its fourth line).
    void setPhotoPath(const QString &path);
    void setPhotoSize(int width, int height);
    // rotation 1 to 4: upright, 270, 180, 90 degrees clockwise when
    // quarterTurnIndex; otherwise that many quarter turns counter-clockwise.
    void setPhotoRotation(int rotation, bool quarterTurnIndex);
    void movePhotoLeft();
    void movePhotoRight();
    void movePhotoUp();
    void movePhotoDown();

    const QString &imagePath() const { return imagePath_; }
    QSize scaleBox() const { return QSize(scaleWidth_, scaleHeight_); }
    QPoint offset() const { return QPoint(offsetX_, offsetY_); }
    bool rotateActive() const { return rotateActive_; }
    int rotation() const { return rotation_; }

    // The picture as painted: decoded, turned and scaled; null when the
    // file cannot be read, is too large, or the box is empty.
    QImage paintedImage();
    // Decodes a picture file unless its stored size is above the limit.
    static QImage loadLimited(const QString &path);
    // The reader's picture is within the limit by its stored size, as the
    // shared picture reader reads it from the header.
    static bool withinLimit(KXQtPictureReader &reader, int maxWidth = kMaxWidth,
                            int maxHeight = kMaxHeight);
    // For the openers: the picture file is readable and within the limit
    // (2492 x 1844, or the file browser's 2591 x 1943) by its stored size;
    // nothing is decoded.
    static bool openable(const QString &path, int maxWidth = kMaxWidth, int maxHeight = kMaxHeight);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString imagePath_;
    bool rotateActive_ = false;
    int scaleWidth_ = 510;
    int scaleHeight_ = 660;
    int offsetX_ = 0;
    int offsetY_ = 0;
    int rotation_ = 1;
    bool quarterTurnIndex_ = true;
    QImage decoded_;
    QString decodedPath_;
};

#endif // PHOTOVIEWLABEL_H
