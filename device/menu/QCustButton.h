#ifndef QCUSTBUTTON_H
#define QCUSTBUTTON_H

#include <QPixmap>
#include <QPushButton>
#include <QString>

// One row of a menu drawn by its owner (the music player's menu): a flat
// button with the caption on the left and the picture at its right end,
// framed by a top and a left line. The pointer does nothing; the owner's key
// handler chooses the row.
class QCustButton : public QPushButton {
public:
    explicit QCustButton(QWidget *parent = nullptr);
    ~QCustButton() override;

    void setText(const QString &text);
    void setPixmap(const QPixmap &pixmap);
    QString caption() const { return m_caption; }

    // The layout of a row for the current language, menu kind and screen.
    struct Layout {
        int frameWidth;    // 150, or 188 for the wide languages in kinds 0 and 15
        int pictureLeft;   // x of the picture
        int pictureTop;    // y of the picture
        QRect captionRect; // where the caption is drawn
        int captionPoints; // the caption's point size
    };
    static Layout layoutFor(const QSize &pictureSize);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_caption;
    QPixmap m_pixmap;
};

#endif // QCUSTBUTTON_H
