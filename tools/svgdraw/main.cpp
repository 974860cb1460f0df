// quillo-svgdraw WIDTH HEIGHT: draws the SVG picture read from standard
// input at WIDTH x HEIGHT pixels and writes them to standard output, 4
// bytes a pixel (the toolkit's premultiplied ARGB, row after row); exits 3,
// having written nothing, when the picture cannot be drawn at that size
// (any other failure is the drawing's cost: its memory ran out).
//
// The reading programs start it for every SVG picture of a book, a card or
// the store (BoundedProgram, KXQtPictureReader): what drawing one costs
// (its points, segments and dashes, the area it fills, what its uses draw
// again) is not known before it is drawn, and the toolkit's renderer cannot
// be stopped once it runs, so it runs here. It draws the picture first on
// a surface that only counts the steps of each draw (SvgStepCounter): a
// picture past SvgDrawMaxSteps ends this process with SvgDrawOverSteps
// before a pixel is drawn, whatever the machine's pace. Limits of processor
// time and memory stand behind, as the last guard, whose overrun ends this
// process too and leaves the reader's untouched. It then draws through the
// very reader the programs drew with in their own process, so that a
// picture's pixels stay what they were.

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSize>
#include <QSvgRenderer>

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "DeviceFonts.h"
#include "SvgStepCounter.h"

namespace {

// The most a picture given to the drawer may take, as the readers bound
// it before they start the drawer.
constexpr int SvgDrawMaxBytes = 2 * 1024 * 1024;

// The most steps a picture may take to draw: some two seconds of the
// measuring machine's raster engine at the slowest steps (a dashed stroke
// of short dashes); the real drawings of the icon themes and manuals take
// less than a fiftieth of it at the panel's size, and a drawing that
// covers the panel thousands of times, or strokes a polygon of a hundred
// thousand points in dashes, meets it at once.
constexpr std::int64_t SvgDrawMaxSteps = std::int64_t(2000) * 1000 * 1000;

// The exit status of a picture past its steps: an overrun, as the readers
// take every status but 0 and the refusal.
constexpr int SvgDrawOverSteps = 4;

[[noreturn]] void svgDrawOverSteps() {
    ::_exit(SvgDrawOverSteps);
}

bool svgDrawSide(const char *text, int &side) {
    char *end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value < 1 || value > 65535) {
        return false;
    }
    side = static_cast<int>(value);
    return true;
}

QByteArray svgDrawInput() {
    QByteArray bytes;
    char block[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(0, block, sizeof block);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return bytes;
        }
        if (bytes.size() + n > SvgDrawMaxBytes) {
            return QByteArray();
        }
        bytes.append(block, static_cast<int>(n));
    }
}

bool svgDrawOutput(const QImage &image) {
    for (int y = 0; y < image.height(); ++y) {
        const char *row = reinterpret_cast<const char *>(image.constScanLine(y));
        std::size_t left = static_cast<std::size_t>(image.width()) * 4;
        while (left > 0) {
            const ssize_t n = ::write(1, row, left);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                return false;
            }
            row += n;
            left -= static_cast<std::size_t>(n);
        }
    }
    return true;
}

} // namespace

// The readers tell a picture they cannot draw from one that overran by it.
constexpr int SvgDrawRefused = 3;

int main(int argc, char **argv) {
    int width = 0;
    int height = 0;
    if (argc != 3 || !svgDrawSide(argv[1], width) || !svgDrawSide(argv[2], height) ||
        qint64(width) * height > qint64(64) * 1024 * 1024) {
        return SvgDrawRefused;
    }
    QByteArray bytes = svgDrawInput();
    if (bytes.isEmpty()) {
        return SvgDrawRefused;
    }
    // Only text needs the toolkit's fonts, and so its GUI application: a
    // drawing of shapes alone starts without either. The fonts are the
    // device's, as in the programs that start the drawer.
    std::unique_ptr<QGuiApplication> application;
    if (bytes.contains("text")) {
        DeviceFonts::use();
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int applicationArgc = 1;
        application.reset(new QGuiApplication(applicationArgc, argv));
    }
    {
        QSvgRenderer renderer(bytes);
        if (!renderer.isValid()) {
            return SvgDrawRefused;
        }
        SvgStepCounter counter(width, height, SvgDrawMaxSteps, svgDrawOverSteps);
        QPainter painter(&counter);
        renderer.render(&painter);
        painter.end();
    }
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly)) {
        return SvgDrawRefused;
    }
    QImageReader reader(&buffer, "svg");
    reader.setScaledSize(QSize(width, height));
    QImage image = reader.read();
    if (image.isNull() || image.size() != QSize(width, height)) {
        return SvgDrawRefused;
    }
    if (image.format() != QImage::Format_ARGB32_Premultiplied) {
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    return svgDrawOutput(image) ? 0 : SvgDrawRefused;
}
