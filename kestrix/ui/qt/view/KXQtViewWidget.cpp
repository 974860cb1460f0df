/*
 * Shows the engine's view in a toolkit window and carries input back to it. Mouse events reach the
 * view through viewPoint, which undoes the turn that paintDrawingWidget gives the canvas, so the
 * two must change together. Scroll bars work in both directions: setScrollbarParameters fills a
 * bar from a visible range, and sliderMoved rebuilds that range from the bar. A paint either lends
 * the context the screen's painter or copies its canvas, and clears the engine's request flags
 * only when the engine had asked for it.
 */
#include "KXQtViewWidget.h"

#include <algorithm>

#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include "KXApplication.h"
#include "KXLibrary.h"
#include "KXQtPaintContext.h"
#include "KXViewHooks.h"
#include "MyQScrollBar.h"

namespace {

// The rotation last chosen, kept in the application's options.
int initialAngle(const KXApplication *application) {
    // The application comes as a parameter because this runs for the base class, before
    // myApplication is initialised. Without an application the page starts unturned.
    return application != nullptr ? application->angleStateOption.value() : 0;
}

// The whole code is compared, so just these two exact strings swap the bars in
// setScrollbarPlacement.
bool isRightToLeftLanguage(const std::string &language) {
    return language == "ar" || language == "he";
}

} // namespace

KXQtViewWidget::Widget::Widget(QWidget *parent, KXQtViewWidget *owner)
    : QWidget(parent), owner(owner) {}

void KXQtViewWidget::Widget::mousePressEvent(QMouseEvent *event) {
    if (owner == nullptr || owner->view().isNull()) {
        return;
    }
    const QPoint point = owner->viewPoint(event->x(), event->y());
    KXView &view = *owner->view();
    // With mouse tracking off no move arrives ahead of a press, so the view is first told where
    // the pointer is.
    view.onPointerMove(point.x(), point.y());
    view.onPointerPress(point.x(), point.y());
}

void KXQtViewWidget::Widget::mouseReleaseEvent(QMouseEvent *event) {
    if (owner == nullptr || owner->view().isNull()) {
        return;
    }
    const QPoint point = owner->viewPoint(event->x(), event->y());
    owner->view()->onPointerRelease(point.x(), point.y());
}

void KXQtViewWidget::Widget::mouseMoveEvent(QMouseEvent *event) {
    if (owner == nullptr || owner->view().isNull()) {
        return;
    }
    const QPoint point = owner->viewPoint(event->x(), event->y());
    // A drag needs the left button alone: moves with another button, or with left and another
    // together, are dropped.
    if (event->buttons() == Qt::NoButton) {
        owner->view()->onPointerMove(point.x(), point.y());
    } else if (event->buttons() == Qt::LeftButton) {
        owner->view()->onPointerDrag(point.x(), point.y());
    }
}

void KXQtViewWidget::Widget::paintEvent(QPaintEvent *) {
    if (owner != nullptr) {
        owner->paintDrawingWidget();
    }
}

KXQtViewWidget::KXQtViewWidget(QWidget *parent, KXApplication *application)
    : QObject(nullptr), KXViewWidget(initialAngle(application)), myApplication(application) {
    // The grid must be on the frame before createScrollBar runs, as that casts the frame's layout
    // to it. The drawing widget takes the middle cell and the bars the four cells beside it; a
    // hidden bar takes no room.
    myFrame = new QWidget(parent);
    auto *layout = new QGridLayout(myFrame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    myDrawingWidget = new Widget(myFrame, this);
    layout->addWidget(myDrawingWidget, 1, 1);
    myRightScrollBar = createScrollBar(Qt::Vertical, 1, 2);
    myLeftScrollBar = createScrollBar(Qt::Vertical, 1, 0);
    myBottomScrollBar = createScrollBar(Qt::Horizontal, 2, 1);
    myTopScrollBar = createScrollBar(Qt::Horizontal, 0, 1);
}

KXQtViewWidget::~KXQtViewWidget() {
    releaseView();
    // The drawing widget may outlive this object inside its window; it must
    // not call back into it.
    if (!myDrawingWidget.isNull()) {
        myDrawingWidget->owner = nullptr;
    }
    // Only a frame made without a parent is ours to delete.
    if (!myFrame.isNull() && myFrame->parent() == nullptr) {
        // The pointer is already null if a window deleted the frame. Deleting it here takes the
        // drawing widget and the bars with it.
        delete myFrame.data();
    }
}

MyQScrollBar *KXQtViewWidget::createScrollBar(Qt::Orientation orientation, int row, int column) {
    auto *bar = new MyQScrollBar(orientation, myFrame);
    static_cast<QGridLayout *>(myFrame->layout())->addWidget(bar, row, column);
    bar->hide();
    if (orientation == Qt::Vertical) {
        connect(bar, &QScrollBar::sliderMoved, this, &KXQtViewWidget::onVerticalSliderMoved);
        connect(bar, &QScrollBar::actionTriggered, this, &KXQtViewWidget::onVerticalSliderClicked);
    } else {
        connect(bar, &QScrollBar::sliderMoved, this, &KXQtViewWidget::onHorizontalSliderMoved);
        connect(bar, &QScrollBar::actionTriggered, this,
                &KXQtViewWidget::onHorizontalSliderClicked);
    }
    return bar;
}

MyQScrollBar *KXQtViewWidget::scrollBar(int direction) const {
    // Any direction other than VERTICAL counts as horizontal.
    if (direction == KXView::VERTICAL) {
        return myVerticalStandard ? myRightScrollBar : myLeftScrollBar;
    }
    return myHorizontalStandard ? myBottomScrollBar : myTopScrollBar;
}

void KXQtViewWidget::trackPointer(bool on) {
    if (!myDrawingWidget.isNull()) {
        myDrawingWidget->setMouseTracking(on);
    }
}

void KXQtViewWidget::setScrollbarEnabled(int direction, bool shown) {
    const bool vertical = direction == KXView::VERTICAL;
    MyQScrollBar *standard = vertical ? myRightScrollBar : myBottomScrollBar;
    MyQScrollBar *other = vertical ? myLeftScrollBar : myTopScrollBar;
    if (shown) {
        // The bar on the unused side is hidden before this one shows, so an axis never has two.
        MyQScrollBar *current = scrollBar(direction);
        (current == standard ? other : standard)->hide();
        current->show();
    } else {
        standard->hide();
        other->hide();
    }
}

void KXQtViewWidget::setScrollbarPlacement(int direction, bool standard) {
    const int angle = rotation();
    // On a page turned sideways these languages use the opposite side: at 90 with "he", a vertical
    // placement of true becomes false and selects the left bar.
    if ((angle == 90 || angle == 270) && isRightToLeftLanguage(KXLibrary::language())) {
        standard = !standard;
    }
    bool &side = direction == KXView::VERTICAL ? myVerticalStandard : myHorizontalStandard;
    if (side == standard) {
        return;
    }
    // Looked up before side changes, because scrollBar reads the same flag.
    MyQScrollBar *old = scrollBar(direction);
    side = standard;
    // isVisibleTo tells whether the bar would show along with the frame, so the swap also works
    // while the window itself is hidden.
    if (old->isVisibleTo(myFrame)) {
        old->hide();
        scrollBar(direction)->show();
    }
}

void KXQtViewWidget::setScrollbarParameters(int direction, int full, int from, int to) {
    MyQScrollBar *bar = scrollBar(direction);
    bar->setMinimum(0);
    // The maximum is the last start position, not the full length: full 1000 with 200 to 300
    // visible gives maximum 900, value 200 and page step 100. The range is set before the value,
    // which the toolkit would otherwise clamp to the old range.
    bar->setMaximum(full + from - to);
    bar->setValue(from);
    bar->setPageStep(to - from);
}

void KXQtViewWidget::repaint() {
    if (!myDrawingWidget.isNull()) {
        myDrawingWidget->repaint();
    }
}

QPoint KXQtViewWidget::viewPoint(int x, int y) const {
    const int w = myDrawingWidget.isNull() ? 0 : myDrawingWidget->width();
    const int h = myDrawingWidget.isNull() ? 0 : myDrawingWidget->height();
    // A drag can report points outside the widget; they are pulled to the nearest edge pixel
    // before turning.
    x = std::max(0, std::min(x, w - 1));
    y = std::max(0, std::min(y, h - 1));
    switch (rotation()) {
    case 90:
        // On a 580x800 widget the top left corner (0, 0) becomes (799, 0), the top right corner of
        // the 800x580 canvas.
        return QPoint(h - 1 - y, x);
    case 180:
        return QPoint(w - 1 - x, h - 1 - y);
    case 270:
        return QPoint(y, w - 1 - x);
    default:
        return QPoint(x, y);
    }
}

void KXQtViewWidget::onVerticalSliderMoved(int value) {
    sliderMoved(KXView::VERTICAL, value);
}

void KXQtViewWidget::onHorizontalSliderMoved(int value) {
    sliderMoved(KXView::HORIZONTAL, value);
}

void KXQtViewWidget::onVerticalSliderClicked(int action) {
    sliderClicked(KXView::VERTICAL, action);
}

void KXQtViewWidget::onHorizontalSliderClicked(int action) {
    sliderClicked(KXView::HORIZONTAL, action);
}

void KXQtViewWidget::sliderMoved(int direction, int value) {
    const MyQScrollBar *bar = scrollBar(direction);
    const int maximum = bar->maximum();
    const int step = bar->pageStep();
    // The full length is maximum + step, the reverse of setScrollbarParameters: 900 + 100 is 1000.
    // A value of 950 is held at 900, giving the range 900 to 1000.
    const int from = std::max(0, std::min(value, maximum));
    onScrollbarMoved(direction, maximum + step, from, from + step);
}

void KXQtViewWidget::sliderClicked(int direction, int action) {
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        onScrollbarStep(direction, 1);
        break;
    case QAbstractSlider::SliderSingleStepSub:
        onScrollbarStep(direction, -1);
        break;
    case QAbstractSlider::SliderPageStepAdd:
        onScrollbarPageStep(direction, 1);
        break;
    case QAbstractSlider::SliderPageStepSub:
        onScrollbarPageStep(direction, -1);
        break;
    // Dragging raises actionTriggered too, as SliderMove; it is ignored here because sliderMoved
    // already reports the drag.
    default:
        break;
    }
}

void KXQtViewWidget::paintDrawingWidget() {
    if (view().isNull() || myDrawingWidget.isNull()) {
        return;
    }
    auto *context = dynamic_cast<KXQtPaintContext *>(&view()->context());
    if (context == nullptr) {
        return;
    }
    KXViewHooks &hooks = KXViewHooks::installed();
    // Without a paintRequest flag every paint counts as requested. Otherwise a zero flag means the
    // toolkit alone wants the widget redrawn, and the existing canvas is shown without running the
    // view.
    const bool requested = hooks.paintRequest == nullptr || *hooks.paintRequest != 0;
    const int w = myDrawingWidget->width();
    const int h = myDrawingWidget->height();
    const int angle = rotation();
    QPainter painter(myDrawingWidget);
    bool shown = false;
    if (requested) {
        if (angle == 90 || angle == 270) {
            // Sideways, the view lays out on a canvas with the sides exchanged: 800x580 for a
            // 580x800 widget.
            context->setSize(h, w);
        } else {
            context->setSize(w, h);
        }
        // An unturned page is painted straight on the screen: copying the
        // canvas would move the whole page through memory once more on
        // every turn. The toolkit resolves the painter's font against the
        // widget's, so a widget font of its own keeps the copy.
        painter.save();
        // beginDirectPaint stays last in the chain, since it switches the context over as soon as
        // it succeeds.
        shown =
            angle == 0 && myDrawingWidget->font() == QFont() && context->beginDirectPaint(&painter);
        // Draws on the screen if the painter was lent, on the canvas otherwise; the view cannot
        // tell the difference.
        view()->paint();
        context->endDirectPaint();
        // Drops the font, pen and other state the view left on the lent painter.
        painter.restore();
    }

    // The toolkit clears the widget before every paint event, so the canvas
    // is copied every time it was not painted on the screen, painted anew or
    // not. Each turn puts canvas pixel (x, y) exactly where viewPoint sends a
    // tap on it.
    const QPixmap *canvas = shown ? nullptr : context->pixmap();
    // Null after a direct paint, and also while no canvas size has been set.
    if (canvas != nullptr) {
        switch (angle) {
        case 90:
            // Turning by 270 sends (x, y) to (y, -x), so the canvas starts at -h to land inside
            // the widget: its pixel (h - 1, 0) comes out at the top left.
            painter.rotate(270);
            painter.drawPixmap(-h, 0, *canvas);
            break;
        case 180:
            painter.rotate(180);
            painter.drawPixmap(-w, -h, *canvas);
            break;
        case 270:
            painter.rotate(90);
            painter.drawPixmap(0, -w, *canvas);
            break;
        default:
            painter.drawPixmap(0, 0, *canvas);
            break;
        }
        // The separators below are placed in widget coordinates, whatever the rotation.
        painter.resetTransform();
    }
    // The contents page is ten rows; the separators sit between them.
    if (KXViewHooks::isContentsMode()) {
        painter.setPen(QPen());
        for (int i = 0; i < 10; ++i) {
            // From y 131 for the first line down to 734 for the tenth.
            const int y = 131 + 67 * i;
            painter.drawLine(60, y, 579, y);
        }
    }
    painter.end();

    // A redraw the engine did not ask for leaves both flags as they are.
    if (requested) {
        if (hooks.paintRequest != nullptr) {
            *hooks.paintRequest = 0;
        }
        if (hooks.keyBusy != nullptr) {
            *hooks.keyBusy = 0;
        }
    }
}
