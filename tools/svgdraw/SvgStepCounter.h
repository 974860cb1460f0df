#ifndef SVGSTEPCOUNTER_H
#define SVGSTEPCOUNTER_H

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPen>
#include <QTransform>

#include <cstdint>

class QPainterPath;

// A drawing surface of the picture's size that draws nothing and counts
// what each draw the renderer makes on it would cost the toolkit's raster
// engine, in steps of about a nanosecond of the measuring machine: each
// draw, each segment of its outline, each pixel of the area it covers on
// the surface, each pixel of outline the rasterizer walks (a stroke's
// many times a fill's: the stroker's outline of a long zigzag crosses
// itself on every row), and each dash its stroke is cut into. The drawer
// draws a picture on it first, so that a picture past its steps is known
// before a pixel is drawn, on this machine and on the board alike. Past
// the bound it calls the overrun given, which does not return.
class SvgStepCounter : public QPaintDevice, public QPaintEngine {
public:
    static constexpr double DrawSteps = 1000;
    static constexpr double SegmentSteps = 100;
    static constexpr double AreaPixelSteps = 1;
    static constexpr double FillEdgePixelSteps = 50;
    static constexpr double StrokePixelSteps = 500;
    static constexpr double DashSteps = 40000;

    SvgStepCounter(int width, int height, std::int64_t bound, void (*overrun)());

    std::int64_t steps() const { return steps_; }

    // The device.
    QPaintEngine *paintEngine() const override;
    int metric(PaintDeviceMetric metric) const override;

    // The engine.
    bool begin(QPaintDevice *device) override;
    bool end() override;
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState &state) override;
    void drawPath(const QPainterPath &path) override;
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override;
    void drawRects(const QRectF *rects, int count) override;
    void drawLines(const QLineF *lines, int count) override;
    void drawEllipse(const QRectF &rect) override;
    void drawPoints(const QPointF *points, int count) override;
    void drawTextItem(const QPointF &point, const QTextItem &item) override;
    void drawPixmap(const QRectF &target, const QPixmap &pixmap, const QRectF &source) override;
    void drawImage(const QRectF &target, const QImage &image, const QRectF &source,
                   Qt::ImageConversionFlags flags) override;
    void drawTiledPixmap(const QRectF &target, const QPixmap &pixmap, const QPointF &at) override;

private:
    // One draw of an outline of so many segments and so long (in the
    // picture's units) over the bounds; edges: the rasterizer walks its
    // outline (a rectangle or a picture is filled row by row).
    void count(std::int64_t segments, double length, const QRectF &bounds, bool stroked,
               bool edges = true);
    void add(double steps);

    int width_;
    int height_;
    std::int64_t bound_;
    void (*overrun_)();
    std::int64_t steps_ = 0;
    QTransform transform_;
    QPen pen_;
};

#endif // SVGSTEPCOUNTER_H
