#ifndef TEXTBUTTON_H
#define TEXTBUTTON_H

#include <QLabel>
#include <QString>

// A centred label that can carry a background picture and reports a mouse
// release as release_signal(). Screens set its font, text and geometry.
class TextButton : public QLabel {
    Q_OBJECT

public:
    TextButton(QWidget *parent, bool hasBackground, const QString &imagePath);

    // Tiles the picture at path behind the text (an empty brush when the
    // picture does not load).
    void setBackgroundImage(const QString &path);

signals:
    void release_signal();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
};

#endif // TEXTBUTTON_H
