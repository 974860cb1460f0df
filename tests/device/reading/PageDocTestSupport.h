#ifndef PAGEDOCTESTSUPPORT_H
#define PAGEDOCTESTSUPPORT_H

// Helpers of the page-document tests: the committed fixtures, the peer
// tools (DjVuLibre's, Poppler's) run by argument list, and pictures
// compared by their mean pixel difference.

#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdlib>
#include <string>

#include "PageViewState.h"

namespace pagedoc {

inline QString fixture(const char *name) {
    return QStringLiteral(QUILLO_TEST_DATA "/pagedoc/") + QLatin1String(name);
}

inline bool hasTool(const char *tool) {
    return !QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty();
}

// Runs a tool; its standard output, or a null array when it failed.
inline QByteArray runTool(const QString &tool, const QStringList &arguments) {
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        return QByteArray();
    }
    QByteArray out = process.readAllStandardOutput();
    return out.isNull() ? QByteArray("") : out;
}

// The mean difference of the colour channels of two pictures of one size
// (the rectangle of a at (ax, ay) against all of b); 255 when b does not fit.
inline double meanDifference(const QImage &a, int ax, int ay, const QImage &b) {
    if (b.isNull() || ax < 0 || ay < 0 || ax + b.width() > a.width() ||
        ay + b.height() > a.height()) {
        return 255.0;
    }
    const QImage left = a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.convertToFormat(QImage::Format_RGB32);
    double total = 0.0;
    for (int y = 0; y < right.height(); ++y) {
        const QRgb *l = reinterpret_cast<const QRgb *>(left.constScanLine(ay + y)) + ax;
        const QRgb *r = reinterpret_cast<const QRgb *>(right.constScanLine(y));
        for (int x = 0; x < right.width(); ++x) {
            total += std::abs(qRed(l[x]) - qRed(r[x])) + std::abs(qGreen(l[x]) - qGreen(r[x])) +
                     std::abs(qBlue(l[x]) - qBlue(r[x]));
        }
    }
    return total / (3.0 * right.width() * right.height());
}

// The mean difference where b, placed with its top left at (bx, by) in a,
// overlaps a; 255 when nothing overlaps.
inline double meanDifferenceOverlap(const QImage &a, const QImage &b, int bx, int by) {
    const QRect overlap =
        QRect(0, 0, a.width(), a.height()).intersected(QRect(bx, by, b.width(), b.height()));
    if (overlap.isEmpty()) {
        return 255.0;
    }
    return meanDifference(a, overlap.x(), overlap.y(), b.copy(overlap.translated(-bx, -by)));
}

// The page-document cells as a freshly opened reading window leaves them.
inline void resetPageViewState() {
    OpenEbookType = 0;
    zoomindex = 0;
    BookZoomIndex = 0;
    PdfreflowFlag = 0;
    DecodeTotalPage = 0;
    LandscapeFlag = 0;
    DjvuPaintRequest = 0;
    KitPaintRequest = 0;
    PageViewReady = 0;
    DisplayOptionToggle = 0;
    BookOpenError = 0;
    OpenAtLocationFlag = 0;
    DevFontName.clear();
    KitScreenText.clear();
    bookmarkCount = 0;
    KitZoomScale = 1.0;
    KitFitPage = 1;
    KitEpubFlag = 0;
    PasswordPromptDepth = 0;
}

} // namespace pagedoc

#endif // PAGEDOCTESTSUPPORT_H
