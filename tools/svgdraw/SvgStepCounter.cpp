/*
 * Turns each paint call into an estimated cost and adds it to a running total without drawing
 * anything. The painter reports state changes through updateState, which keeps the transform and
 * pen that later draws are priced with. Each draw method reduces its shape to a segment count, a
 * length and bounds in the picture's own units. The shared count method scales these to the
 * surface and prices them, and add accumulates the result and calls the overrun handler once the
 * bound is passed.
 */
#include "SvgStepCounter.h"

#include <QPainterPath>
#include <QPolygonF>
#include <QTextItem>

#include <algorithm>
#include <climits>
#include <cmath>

SvgStepCounter::SvgStepCounter(int width, int height, std::int64_t bound, void (*overrun)())
    : QPaintEngine(QPaintEngine::AllFeatures), width_(width), height_(height), bound_(bound),
      overrun_(overrun) {}

QPaintEngine *SvgStepCounter::paintEngine() const {
    return const_cast<SvgStepCounter *>(this);
}

int SvgStepCounter::metric(PaintDeviceMetric metric) const {
    switch (metric) {
    case PdmWidth:
        return width_;
    case PdmHeight:
        return height_;
    case PdmWidthMM:
        // At 72 dots per inch a dot is 25.4/72 mm, written in integers as 254/720: a width of 720
        // gives 254 mm. It must agree with the resolution reported below.
        return width_ * 254 / 720;
    case PdmHeightMM:
        return height_ * 254 / 720;
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return 72;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    }
    return 0;
}

bool SvgStepCounter::begin(QPaintDevice *) {
    return true;
}

bool SvgStepCounter::end() {
    return true;
}

void SvgStepCounter::updateState(const QPaintEngineState &state) {
    const QPaintEngine::DirtyFlags dirty = state.state();
    if (dirty & QPaintEngine::DirtyTransform) {
        transform_ = state.transform();
    }
    if (dirty & QPaintEngine::DirtyPen) {
        pen_ = state.pen();
    }
}

void SvgStepCounter::add(double steps) {
    // The negated comparison also catches NaN, which compares false with everything. The handler
    // must not return, because converting NaN or an oversized double to an integer is undefined.
    if (!(steps < double(bound_))) {
        overrun_();
    }
    steps_ += std::int64_t(std::max(steps, 0.0));
    if (steps_ > bound_) {
        overrun_();
    }
}

void SvgStepCounter::count(std::int64_t segments, double length, const QRectF &bounds, bool stroked,
                           bool edges) {
    const bool stroke = stroked && pen_.style() != Qt::NoPen;
    // The scale of the picture's units on the surface, as the stroker
    // sees a length.
    const double scale = std::sqrt(std::abs(transform_.determinant()));
    // A pen of width zero is drawn one surface pixel wide, which is 1/scale in picture units: 0.25
    // at scale 4. The floor avoids dividing by zero when the transform collapses the picture.
    const double penWidth = pen_.widthF() > 0 ? pen_.widthF() : 1.0 / std::max(scale, 1e-9);
    QRectF covered = bounds;
    if (stroke) {
        const double half = penWidth / 2;
        covered.adjust(-half, -half, half, half);
    }
    // Only the area is clipped to the surface; an outline running outside it is still charged for
    // its full length.
    const QRectF onSurface = transform_.mapRect(covered).intersected(QRectF(0, 0, width_, height_));
    const double area = onSurface.isValid() ? onSurface.width() * onSurface.height() : 0.0;
    const double surfaceLength = length * scale;
    // An unstroked 100 by 50 rectangle inside the surface at scale 1 costs 1000 + 4 * 100 + 5000 =
    // 6400 steps.
    double work = DrawSteps + double(segments) * SegmentSteps + area * AreaPixelSteps;
    if (edges) {
        work += surfaceLength * FillEdgePixelSteps;
    }
    if (stroke) {
        work += surfaceLength * StrokePixelSteps;
    }
    if (stroke && pen_.style() != Qt::SolidLine) {
        // Each dash is an outline of its own: the stroke's length over the
        // period of its pattern, counted before the stroker makes them.
        double period = 0;
        const QVector<qreal> pattern = pen_.dashPattern();
        for (const qreal dash : pattern) {
            period += std::max<qreal>(dash, 0);
        }
        // Pattern entries are multiples of the pen width and alternate dash and gap, hence half
        // the entries are dashes. With pattern 4, 2, pen width 2 and scale 1, the period is 12, so
        // a length of 120 counts 1 * (10 + 1) = 11 dashes. The added 1 covers a partial period,
        // and the floor keeps an all-zero pattern from dividing by zero.
        period *= penWidth * scale;
        work += double(pattern.size()) / 2.0 * (surfaceLength / std::max(period, 1e-3) + 1.0) *
                DashSteps;
    }
    add(work);
}

namespace {

// The length of an outline along its points (a curve's control points
// bound its length from above).
double svgStepLength(const QPainterPath &path) {
    double length = 0;
    for (int i = 1; i < path.elementCount(); ++i) {
        const QPainterPath::Element &e = path.elementAt(i);
        // A move starts a new subpath, so the jump to it is not part of the outline.
        if (e.type == QPainterPath::MoveToElement) {
            continue;
        }
        const QPainterPath::Element &p = path.elementAt(i - 1);
        length += std::hypot(e.x - p.x, e.y - p.y);
    }
    return length;
}

double svgStepLength(const QPointF *points, int count, bool closed) {
    double length = 0;
    for (int i = 1; i < count; ++i) {
        length += std::hypot(points[i].x() - points[i - 1].x(), points[i].y() - points[i - 1].y());
    }
    if (closed && count > 1) {
        length += std::hypot(points[0].x() - points[count - 1].x(),
                             points[0].y() - points[count - 1].y());
    }
    return length;
}

} // namespace

void SvgStepCounter::drawPath(const QPainterPath &path) {
    count(path.elementCount(), svgStepLength(path), path.controlPointRect(), true);
}

void SvgStepCounter::drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) {
    if (count <= 0) {
        add(1);
        return;
    }
    const QPolygonF polygon(QVector<QPointF>(points, points + count));
    // Every mode but the polyline includes the side from the last point back to the first.
    this->count(count, svgStepLength(points, count, mode != PolylineMode), polygon.boundingRect(),
                true);
}

void SvgStepCounter::drawRects(const QRectF *rects, int count) {
    for (int i = 0; i < count; ++i) {
        // Negative widths or heights are flipped first, since they would otherwise distort the
        // length and make the area count as zero.
        const QRectF r = rects[i].normalized();
        this->count(4, 2 * (r.width() + r.height()), r, true, false);
    }
}

void SvgStepCounter::drawLines(const QLineF *lines, int count) {
    for (int i = 0; i < count; ++i) {
        this->count(1, lines[i].length(), QRectF(lines[i].p1(), lines[i].p2()).normalized(), true);
    }
}

void SvgStepCounter::drawEllipse(const QRectF &rect) {
    const QRectF r = rect.normalized();
    count(12, M_PI * (r.width() + r.height()) / 2, r, true);
}

void SvgStepCounter::drawPoints(const QPointF *points, int count) {
    for (int i = 0; i < count; ++i) {
        // With no length, a point's stroke is charged through the area its pen width gives the
        // empty bounds.
        this->count(1, 0, QRectF(points[i], QSizeF(0, 0)), true);
    }
}

void SvgStepCounter::drawTextItem(const QPointF &point, const QTextItem &item) {
    // The point lies on the text's baseline, so the box starts one ascent above it.
    const QRectF box(point.x(), point.y() - item.ascent(), item.width(),
                     item.ascent() + item.descent());
    count(item.text().size(), 0, box, false, false);
}

void SvgStepCounter::drawPixmap(const QRectF &target, const QPixmap &, const QRectF &) {
    count(1, 0, target.normalized(), false, false);
}

void SvgStepCounter::drawImage(const QRectF &target, const QImage &, const QRectF &,
                               Qt::ImageConversionFlags) {
    count(1, 0, target.normalized(), false, false);
}

void SvgStepCounter::drawTiledPixmap(const QRectF &target, const QPixmap &, const QPointF &) {
    count(1, 0, target.normalized(), false, false);
}
