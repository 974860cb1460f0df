#include "TextButton.h"

#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>

TextButton::TextButton(QWidget *parent, bool hasBackground, const QString &imagePath)
    : QLabel(parent) {
    if (hasBackground) {
        setBackgroundImage(imagePath);
    }
    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
}

void TextButton::setBackgroundImage(const QString &path) {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setBrush(QPalette::Window, QBrush(QPixmap(path)));
    setPalette(p);
}

void TextButton::mouseReleaseEvent(QMouseEvent *event) {
    event->accept();
    emit release_signal();
}

void TextButton::mouseMoveEvent(QMouseEvent *event) {
    event->accept();
}
