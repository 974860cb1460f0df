/*
 * Paints four filled bands; at height 66 the bottom one starts at y 62.
 */
#include "MessageFrame.h"

#include <QPainter>
#include <QWidget>

void paintMessageFrame(QWidget *bar, int height) {
    QPainter p(bar);
    p.fillRect(0, 0, 600, 4, Qt::black);
    p.fillRect(0, 0, 4, height + 4, Qt::black);
    p.fillRect(0, height - 4, 600, 4, Qt::black);
    p.fillRect(592, 0, 4, height, Qt::black);
}
