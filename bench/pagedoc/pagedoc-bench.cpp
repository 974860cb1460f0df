// The page view's heavy paths, timed in one process (bench/pagedoc/run
// compares them with Poppler's and DjVuLibre's own tools):
//   pagedoc-bench pdf FILE    every page rendered by the kit host at 580 x 780
//   pagedoc-bench djvu FILE   every page of a DjVu book at fit zoom
//   pagedoc-bench pan FILE    a DjVu page at the first zoom step: one pan
//                             strip against a whole view of the same page
//   pagedoc-bench turned FILE every page of a PDF in the page view at the
//                             last zoom step in landscape, painted
//   pagedoc-bench idle        the program opening nothing: the part of the
//                             peak memory that no document adds
// Each prints the milliseconds it took (the pan the two medians).

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "../support/BenchTiming.h"
#include "DeviceMemory.h"
#include "DeviceRoot.h"
#include "Host.h"
#include "KitDocument.h"
#include "KitLocation.h"
#include "KitRenderer.h"
#include "PNGSurface.h"
#include "PageViewState.h"
#include "Pdf_Djvu_View.h"

namespace {

int pagedocBenchPdf(const QString &file) {
    Pdf_Djvu_View::runKitStartup();
    emh::Host host(Pdf_Djvu_View::fileUrl(file.toStdString()));
    host.openDocument("application/pdf");
    if (host.renderer == nullptr) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(file));
        return 1;
    }
    QElapsedTimer timer;
    timer.start();
    const int pages = static_cast<int>(host.document->getPageCount());
    host.applyZoom(0, 0);
    for (int page = 0; page < pages; ++page) {
        kit::Location *location = host.document->getLocationFromPagePosition(page);
        host.renderer->navigateToLocation(location);
        location->release();
        std::unique_ptr<emh::PNGSurface> surface(host.renderPage(580.0, 780.0));
    }
    std::printf("%lld\n", static_cast<long long>(timer.elapsed()));
    return 0;
}

int pagedocBenchDjvu(const QString &file) {
    OpenEbookType = 1;
    Pdf_Djvu_View view;
    QElapsedTimer timer;
    timer.start();
    if (!view.openDocument(file, 1)) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(file));
        return 1;
    }
    for (int page = 2; page <= DecodeTotalPage; ++page) {
        view.goToPage(page);
    }
    std::printf("%lld\n", static_cast<long long>(timer.elapsed()));
    return 0;
}

// The first zoom step, where a pan moves the view by a third of the page:
// the strip that comes into view against rendering the whole view again.
int pagedocBenchPan(const QString &file) {
    OpenEbookType = 1;
    BookZoomIndex = 1;
    Pdf_Djvu_View view;
    if (!view.openDocument(file, 1)) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(file));
        return 1;
    }
    const double whole = benchMedianMs(15, [&] { view.renderDjvuView(); });
    // Down and back up, right and back left: four strips a run.
    const double strips = benchMedianMs(15, [&] {
        view.panDown();
        view.panUp();
        view.panRight();
        view.panLeft();
    });
    std::printf("%.3f %.3f\n", strips / 4.0, whole);
    return 0;
}

// The page view's largest surfaces, turned as they are painted.
int pagedocBenchTurned(const QString &file) {
    OpenEbookType = 2;
    PageViewReady = 1;
    zoomindex = 5;
    // The view reads the book through a link in the device's temporary
    // folder, which a bare build folder has not made yet.
    QDir().mkpath(QString::fromStdString(DeviceRoot::temporary()));
    Pdf_Djvu_View view;
    view.setGeometry(0, 0, 580, 800);
    if (!view.openDocument(file, 1)) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(file));
        return 1;
    }
    view.toggleRotation();
    QElapsedTimer timer;
    timer.start();
    QImage shown(580, 800, QImage::Format_RGB32);
    for (int page = 1; page < DecodeTotalPage; ++page) {
        view.kitNextPage();
        KitPaintRequest = 1;
        view.render(&shown);
    }
    std::printf("%lld\n", static_cast<long long>(timer.elapsed()));
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    // The heap as the device program sets it.
    DeviceMemory::returnLargeBlocks();
    QApplication app(argc, argv);
    if (argc == 2 && QLatin1String(argv[1]) == QLatin1String("idle")) {
        std::printf("0\n");
        return 0;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: pagedoc-bench pdf|djvu|pan|turned FILE | idle\n");
        return 2;
    }
    const QString mode = QString::fromLocal8Bit(argv[1]);
    // The views name their documents by whole paths, as the device's lists do.
    const QString file = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
    if (mode == QLatin1String("pdf")) {
        return pagedocBenchPdf(file);
    }
    if (mode == QLatin1String("djvu")) {
        return pagedocBenchDjvu(file);
    }
    if (mode == QLatin1String("pan")) {
        return pagedocBenchPan(file);
    }
    if (mode == QLatin1String("turned")) {
        return pagedocBenchTurned(file);
    }
    return 2;
}
