#ifndef EINKWINDOW_H
#define EINKWINDOW_H

#include <QtFbSupport/private/qfbwindow_p.h>

// A top-level window on the e-paper screen. Moving it changes the screen
// without any repaint, so the screen is told.
class EinkWindow : public QFbWindow {
public:
    explicit EinkWindow(QWindow *window) : QFbWindow(window) {}

    void setGeometry(const QRect &rect) override;
};

#endif // EINKWINDOW_H
