#ifndef KXQTVIEWWIDGET_H
#define KXQTVIEWWIDGET_H

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include "KXViewWidget.h"

class KXApplication;
class MyQScrollBar;

// The engine's view widget on the toolkit: a frame holding the drawing
// widget with a pair of scroll bars on each axis around it (one of each pair
// in use, by the placement). The drawing widget shows the view's canvas
// turned by the rotation and turns pointer points back into view
// coordinates, so a tap lands on the canvas pixel shown under it.
//
// The frame, drawing widget and bars are toolkit children of the parent
// given to the constructor and die with it; this object only lets go of
// them.
class KXQtViewWidget : public QObject, public KXViewWidget {
public:
    // The drawing surface in the middle of the frame.
    class Widget : public QWidget {
    public:
        Widget(QWidget *parent, KXQtViewWidget *owner);
        // Cleared when the owner goes first; the widget then shows nothing.
        KXQtViewWidget *owner;

    protected:
        void mousePressEvent(QMouseEvent *event) override;
        void mouseReleaseEvent(QMouseEvent *event) override;
        void mouseMoveEvent(QMouseEvent *event) override;
        void paintEvent(QPaintEvent *event) override;
    };

    KXQtViewWidget(QWidget *parent, KXApplication *application);
    ~KXQtViewWidget() override;

    // The frame, which the window sizes and places.
    QWidget *widget() const { return myFrame; }
    QWidget *drawingWidget() const { return myDrawingWidget; }
    KXApplication *application() const { return myApplication; }

    void trackPointer(bool on) override;
    void setScrollbarEnabled(int direction, bool shown) override;
    void setScrollbarPlacement(int direction, bool standard) override;
    void setScrollbarParameters(int direction, int full, int from, int to) override;
    void repaint() override;

    // The view point under a point of the drawing widget: clamped to the
    // widget, then turned by the rotation.
    QPoint viewPoint(int x, int y) const;
    // The scroll bar of a direction that is in use (shown or not).
    MyQScrollBar *scrollBar(int direction) const;

    // Toolkit slots of the bars.
    void onVerticalSliderMoved(int value);
    void onHorizontalSliderMoved(int value);
    void onVerticalSliderClicked(int action);
    void onHorizontalSliderClicked(int action);

private:
    MyQScrollBar *createScrollBar(Qt::Orientation orientation, int row, int column);
    void sliderMoved(int direction, int value);
    void sliderClicked(int direction, int action);
    void paintDrawingWidget();

    QPointer<QWidget> myFrame;
    QPointer<Widget> myDrawingWidget;
    MyQScrollBar *myRightScrollBar;
    MyQScrollBar *myLeftScrollBar;
    bool myVerticalStandard = true;
    MyQScrollBar *myBottomScrollBar;
    MyQScrollBar *myTopScrollBar;
    bool myHorizontalStandard = true;
    KXApplication *myApplication;
};

#endif // KXQTVIEWWIDGET_H
