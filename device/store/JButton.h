#ifndef JBUTTON_H
#define JBUTTON_H

#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QString>

// The label that shows a store item and acts as its button: a press emits
// release_signal(). Its own decorations (a caption over a background
// picture, the input caret, the frame of a focused rectangle, the link
// underline, the menu box and the black selection) are drawn under the
// label's text and picture.
class JButton : public QLabel {
    Q_OBJECT

public:
    explicit JButton(QWidget *parent);

    // Caption, background picture (kept as it was when the path does not
    // load), text colour and caption font; the palette gets a white window
    // and the text colour.
    void setAppearance(const QFont &font, const QString &textColour, const QString &caption,
                       const QString &imagePath);

    QString link;
    QString type;
    int keyCode = 0;
    bool focused = false;
    bool underlined = false;
    bool boxed = false;
    bool boxBottom = false;
    bool inverted = false;
    QPixmap background;
    QString caption = QStringLiteral("");
    QString textColour;
    QPalette normalPalette;
    QFont captionFont;

signals:
    void release_signal();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

#endif // JBUTTON_H
