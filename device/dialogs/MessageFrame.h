#ifndef MESSAGEFRAME_H
#define MESSAGEFRAME_H

class QWidget;

// The 4-pixel black frame of the message bars and questions: along the top
// and bottom of a bar of the given height across the panel, down its left
// edge and its right edge at 592.
void paintMessageFrame(QWidget *bar, int height);

#endif // MESSAGEFRAME_H
