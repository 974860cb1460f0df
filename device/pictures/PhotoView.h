#ifndef PHOTOVIEW_H
#define PHOTOVIEW_H

#include <QDialog>
#include <QPalette>
#include <QString>
#include <QTimer>
#include <cstdint>

class QLabel;
class PhotoViewLabel;

// The single-picture view: one picture full screen between the device's
// bars, zoomed in fixed steps, moved by 60 pixels, turned by quarter turns
// and stepped through the "Pictures:" section of the file index. It opens
// as a 34 x 34 busy square beside the chosen row and grows to the whole
// screen 50 ms later. Status 18.
class PhotoView : public QDialog {
    Q_OBJECT

public:
    static constexpr int32_t kStatus = 18;
    static constexpr int kStartDelayMs = 50;

    // index: the picture's 1-based position in the "Pictures:" section, or
    // 0 for a picture given by path alone (no stepping).
    PhotoView(QWidget *parent, const QString &path, int index,
              Qt::WindowFlags flags = Qt::WindowFlags());
    ~PhotoView() override;

    int photoIndex() const { return photoIndex_; }
    int rotateIndex() const { return Roateindex; }
    float zoom() const { return zoomFactor; }
    const QString &photoPath() const { return photoPath_; }
    PhotoViewLabel *photoLabel() const { return photoLabel_; }
    QLabel *titleLabel() const { return titleLabel_; }
    QLabel *positionLabel() const { return positionLabel_; }
    QTimer *startTimer() { return &startTimer_; }

    // The main menu's entries: they change the values the next zoom or
    // rotate key starts from, and redraw nothing.
    void zoomIn();
    void zoomOut();
    void rotateNext();
    void rotatePrevious();

    void ShowPageNumber(int current, int total);
    // The number of pictures in the file index now.
    static int pictureCount();

public slots:
    void update_slot(int);
    void Photoslot();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void PhotoViewSystemInit();
    void PhotoViewLabelInit();
    void UpdatePhotoViewShow();
    void zoomStep();
    void stepPicture(bool next);

    int32_t photoIndex_ = 0;
    int32_t Roateindex = 0;
    bool fullScreen = false;
    float viewHeight = 660;
    float viewWidth = 510;
    float zoomFactor = 1.0f;
    QLabel *busyLabel = nullptr;
    QLabel *returnLabel = nullptr;
    QLabel *refreshLabel = nullptr;
    QLabel *titleLabel_ = nullptr;
    QLabel *photoIconLabel = nullptr;
    QLabel *batteryLabel = nullptr;
    QLabel *musicLabel = nullptr;
    QLabel *sdLabel = nullptr;
    QLabel *positionLabel_ = nullptr;
    QLabel *upLabel = nullptr;
    QLabel *downLabel = nullptr;
    QLabel *leftLabel = nullptr;
    QLabel *rightLabel = nullptr;
    QLabel *rotateLabel = nullptr;
    QLabel *zoomLabel = nullptr;
    PhotoViewLabel *photoLabel_ = nullptr;
    QPalette whitePalette;
    QString photoPath_;
    QTimer startTimer_;
};

#endif // PHOTOVIEW_H
