#ifndef IMAGEBOXLABEL_H
#define IMAGEBOXLABEL_H

#include <QLabel>

// The frame around the focused image box of a store page. It draws a black
// frame only on pages of a store package; online the portal's own page
// marks the focus, so the label stays transparent.
class ImageBoxLabel : public QLabel {
    Q_OBJECT

public:
    ImageBoxLabel(QWidget *parent, int x, int y, int width, int height,
                  Qt::WindowFlags flags = Qt::WindowFlags());

    // Moves the frame and repaints it.
    void setRect(int x, int y, int width, int height);

    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

signals:
    void sig_ImageBoxLabelClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
};

#endif // IMAGEBOXLABEL_H
