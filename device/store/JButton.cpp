/*
 * Paints a store item in layers and turns a mouse press into a signal. setAppearance stores the
 * caption, font, colours and picture, while the public flags and the type choose the decorations
 * at the next paint. paintEvent draws the background first, then the focus or underline marks, the
 * menu box and the black selection, and QLabel's own content last, so a later layer covers an
 * earlier one.
 */
#include "JButton.h"

#include <QPainter>

#include "KXQtPictureReader.h"

namespace {

// Fills the rectangle between the inclusive corners black. (An outline
// first would reach one pixel past the right and bottom corners.)
void jButtonBar(QPainter &painter, int left, int top, int right, int bottom) {
    // A QRect built from two points includes both, so left 2 and right 2 give a bar one pixel
    // wide.
    painter.fillRect(QRect(QPoint(left, top), QPoint(right, bottom)),
                     QColor(QStringLiteral("#000000")));
}

} // namespace

JButton::JButton(QWidget *parent) : QLabel(parent) {
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAlignment(Qt::AlignCenter);
}

void JButton::setAppearance(const QFont &font, const QString &colour, const QString &text,
                            const QString &imagePath) {
    caption = text;
    // A store page's picture: decoded within the device's memory, or none.
    const QImage picture = KXQtPictureReader::readFile(imagePath);
    // A null picture leaves the earlier background in place, so a failed load does not blank the
    // item.
    if (!picture.isNull())
        background = QPixmap::fromImage(picture);
    normalPalette = palette();
    textColour = colour;
    captionFont = font;
    // The disabled colour group is left out and keeps the brushes of the palette the label had.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        normalPalette.setBrush(group, QPalette::Window, QBrush(Qt::white));
        normalPalette.setBrush(group, QPalette::WindowText, QBrush(QColor(textColour)));
    }
    setPalette(normalPalette);
}

// The signal goes out on the press itself, whatever its name suggests, and the event is not passed
// on to QLabel.
void JButton::mousePressEvent(QMouseEvent *) {
    emit release_signal();
}

void JButton::paintEvent(QPaintEvent *event) {
    const int w = width();
    const int h = height();
    {
        QPainter painter(this);
        QPen pen = painter.pen();
        if (!background.isNull()) {
            setScaledContents(false);
            painter.drawPixmap(0, 0, background);
            if (!caption.isEmpty()) {
                painter.setFont(captionFont);
                painter.drawText(QRect(QPoint(0, 0), QPoint(w - 1, h - 1)), Qt::AlignCenter,
                                 caption);
            }
        }
        // An underlined item never gets the caret or the frame: focus only changes its dashed line
        // into a solid bar three pixels high.
        if (!underlined) {
            if (focused && type == QLatin1String("input")) {
                pen.setColor(Qt::black);
                painter.setPen(pen);
                jButtonBar(painter, 2, 2, 2, h - 3);
            } else if (focused && type == QLatin1String("rect")) {
                pen.setColor(Qt::black);
                painter.setPen(pen);
                jButtonBar(painter, 0, 0, w - 1, 2);
                jButtonBar(painter, 0, 0, 2, h - 1);
                jButtonBar(painter, w - 3, 0, w - 1, h - 1);
                jButtonBar(painter, 0, h - 3, w - 1, h - 1);
            }
        } else if (!focused) {
            pen.setStyle(Qt::DashLine);
            pen.setWidth(1);
            painter.setPen(pen);
            painter.drawLine(0, h - 1, w, h - 1);
        } else {
            jButtonBar(painter, 0, h - 3, w - 1, h - 1);
        }
        if (boxed) {
            pen.setStyle(Qt::SolidLine);
            pen.setWidth(1);
            // The white fill covers the background, caption and marks drawn so far, leaving only
            // the outermost pixels, over which the box lines go.
            painter.fillRect(QRect(QPoint(1, 1), QPoint(w - 2, h - 2)), Qt::white);
            painter.setPen(pen);
            painter.drawLine(0, 0, w, 0);
            painter.drawLine(0, 0, 0, h);
            painter.drawLine(w - 2, 0, w - 2, h);
            if (boxBottom)
                painter.drawLine(0, h - 2, w, h - 2);
        }
        if (inverted)
            painter.fillRect(QRect(QPoint(0, 0), QPoint(w - 1, h - 1)),
                             QColor(QStringLiteral("#000000")));
    }
    // The inner scope has ended the painter by now, which matters because QLabel opens its own on
    // the same widget.
    QLabel::paintEvent(event);
}
