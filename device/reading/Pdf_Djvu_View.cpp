/*
 * Shows one page of a DjVu or kit book on a 580 by 800 screen; OpenEbookType picks the path. A
 * DjVu page is rendered into a buffer that an image wraps, and panning shifts that buffer and
 * renders the uncovered strip. A kit page is rendered whole into a surface, and panning moves the
 * place where it is drawn. Zooming, turning and panning change the shared state, set a paint
 * request and ask Qt for a paint; paintEvent draws what was requested, adds the status bar and
 * clears the requests.
 */
#include "Pdf_Djvu_View.h"

#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>

#include <libdjvu/ddjvuapi.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "DeviceRoot.h"
#include "DjvuContext.h"
#include "Host.h"
#include "KXMinuteClock.h"
#include "KXRegularFile.h"
#include "KXTextViewHooks.h"
#include "KitDocument.h"
#include "KitLocation.h"
#include "KitPlatform.h"
#include "KitRenderer.h"
#include "KitTimer.h"
#include "MasterTimerImpl.h"
#include "PNGSurface.h"
#include "PageViewState.h"

// Made by the toolkit's resource compiler from data/images/indicator.qrc.
int qInitResources_indicator();

// While this is null, pages of the reading engine (kind 0) count as not bookmarked.
bool (*TextPageBookmarkTest)() = nullptr;

namespace {

// Added to 580 by 800 for kit pages that are not reflowed: step 0 gives 580 by 780, step 2 gives
// 820 by 1120. Landscape adds the same steps to the swapped sides.
const int pdfDjvuViewPortraitWidthSteps[6] = {0, 120, 240, 360, 480, 600};
const int pdfDjvuViewPortraitHeightSteps[6] = {-20, 160, 320, 480, 640, 800};
// For steps 1 to 5 these centre the turned page on the 800 rows of the screen: step 2 is 1120
// long, and (800 - 1120) / 2 = -160.
const double pdfDjvuViewLandscapeOffsets[6] = {0, -80, -160, -240, -320, -400};
const double pdfDjvuViewLandscapeEpubReflowOffsets[6] = {-20, -340, -660, -800, -1130, -1300};
const double pdfDjvuViewLandscapePdfReflowOffsets[6] = {-20, -660, -800, -1300, -1620, -1940};
// Taken off the fit divisor, so a higher step divides the page by less and shows it larger.
const double pdfDjvuViewDjvuZoomSteps[6] = {0.0, 0.5, 1.0, 1.5, 2.0, 2.5};
// The page number that stands for a page name without a number.
const int pdfDjvuViewUnknownPage = 65530;
// The top byte is set as well, matching what the DjVu pixel format puts there.
const uint32_t pdfDjvuViewWhite = 0xFFFFFFFFu;
// The least divisor a DjVu zoom step leaves (pages whose fit zoom is small
// would otherwise reach 0 or below).
const double pdfDjvuViewLeastDivisor = 0.1;

// Keeps a zoom step inside the six-entry tables, whatever the shared cell holds.
int pdfDjvuViewStep(int zoom) {
    return zoom < 0 ? 0 : (zoom > 5 ? 5 : zoom);
}

// a * b / c over integers without overflow in between, truncating.
int pdfDjvuViewMulDiv(int a, int b, int c) {
    if (c == 0) {
        return 0;
    }
    return static_cast<int>(static_cast<long long>(a) * b / c);
}

void pdfDjvuViewInitImages() {
    // The static local runs the registration once, though each status bar drawn comes through
    // here.
    static const bool done = [] {
        qInitResources_indicator();
        return true;
    }();
    (void)done;
}

} // namespace

Pdf_Djvu_View::Pdf_Djvu_View(QWidget *parent, Qt::WindowFlags flags) : QWidget(parent, flags) {
    // This replaces the flags handed to QWidget instead of adding to them.
    setWindowFlags(Qt::FramelessWindowHint);
}

Pdf_Djvu_View::~Pdf_Djvu_View() {
    // Everything the view holds goes, whatever kind of book is recorded now.
    closeKit();
    closeDjvu();
    // The image wraps the buffer without owning it, so it goes before the memory does.
    djvuImage.reset();
    djvuBuffer.reset();
    if (djvuFormat != nullptr) {
        ddjvu_format_release(djvuFormat);
        djvuFormat = nullptr;
    }
}

// The page, counted from 1, matters for DjVu alone; a kit book opens at the location stored in
// DevFontName.
bool Pdf_Djvu_View::openDocument(const QString &path, int page) {
    if (OpenEbookType == 1) {
        return openDjvu(path, page);
    }
    if (OpenEbookType == 2) {
        return openKit(path);
    }
    return false;
}

void Pdf_Djvu_View::goToPage(int page) {
    if (OpenEbookType == 1) {
        goToDjvuPage(page);
    } else if (OpenEbookType == 2) {
        goToKitPage(page);
    }
}

// Needs the page size of the last rendering, so callers render first. A page 820 wide gets offsetX
// (820 - 580) / 2 = 120. For DjVu the offsets just bound the panning, because centreX and centreY
// choose the pixels; for kit pages they place the picture.
void Pdf_Djvu_View::recentre() {
    offsetX = 0;
    offsetY = 0;
    if (rotation == 0 && pageWidth > 580) {
        offsetX = (pageWidth - 580) / 2;
    } else if (rotation == 1 && pageHeight > 800) {
        offsetY = (pageHeight - 800) / 2;
    }
}

// ---------------------------------------------------------------- DjVu

void Pdf_Djvu_View::closeDjvu() {
    // The page was made from the document, so it is released first; then the job is stopped and
    // the document released, and the messages left over are handled.
    if (djvuPage != nullptr) {
        ddjvu_page_release(djvuPage);
        djvuPage = nullptr;
    }
    if (djvuDocument != nullptr) {
        ddjvu_job_stop(ddjvu_document_job(djvuDocument));
        ddjvu_document_release(djvuDocument);
        djvuDocument = nullptr;
        DjvuContext::handleMessages(false);
    }
}

bool Pdf_Djvu_View::openDjvu(const QString &path, int page) {
    viewWidth = 580;
    viewHeight = 800;
    // The old image points into the old buffer, so it must go before the buffer is replaced.
    djvuImage.reset();
    djvuBuffer.reset(new uint32_t[static_cast<std::size_t>(viewWidth) * viewHeight]);
    std::fill(djvuBuffer.get(), djvuBuffer.get() + viewWidth * viewHeight, pdfDjvuViewWhite);
    // QImage does not copy this memory: what is rendered into djvuBuffer later shows in the image
    // at once, and the buffer has to outlive it.
    djvuImage.reset(new QImage(reinterpret_cast<uchar *>(djvuBuffer.get()), viewWidth, viewHeight,
                               viewWidth * 4, QImage::Format_RGB32));
    closeDjvu();
    ddjvu_context_t *context = DjvuContext::get();
    if (context == nullptr) {
        return false;
    }
    // DjVuLibre takes the name as UTF-8, as the file system stores it.
    const QByteArray name = QFile::encodeName(path);
    // DjVuLibre opens the name itself, and would wait on a pipe standing
    // there for ever.
    const int probe = KXRegularFile::openForReading(name.toStdString());
    if (probe < 0) {
        return false;
    }
    ::close(probe);
    djvuDocument = ddjvu_document_create_by_filename_utf8(context, name.constData(), FALSE);
    if (djvuDocument == nullptr) {
        return false;
    }
    // DjVuLibre decodes in the background, so the status is worth reading only after this loop has
    // ended.
    while (!ddjvu_document_decoding_done(djvuDocument)) {
        DjvuContext::handleMessages(true);
    }
    DjvuContext::handleMessages(false);
    if (ddjvu_document_decoding_status(djvuDocument) != DDJVU_JOB_OK) {
        ddjvu_document_release(djvuDocument);
        djvuDocument = nullptr;
        return false;
    }
    DecodeTotalPage = ddjvu_document_get_pagenum(djvuDocument);
    // Both must be set before the page is loaded: loadDjvuPage computes the fit while fitPending
    // is 1 and turns the page by rotation.
    fitPending = 1;
    rotation = 0;
    if (!loadDjvuPage(page - 1)) {
        return false;
    }
    renderDjvuView();
    DjvuPaintRequest = djvuImage ? 1 : 0;
    recentre();
    // A zoom step kept from before is applied on top of the fit just computed. With step 0
    // fitPending stays 1, so each page loaded later is fitted anew.
    if (BookZoomIndex != 0) {
        applyZoom();
    }
    return true;
}

void Pdf_Djvu_View::goToDjvuPage(int page) {
    // A page that cannot be loaded leaves the old page and its picture in place.
    if (djvuDocument == nullptr || !loadDjvuPage(page - 1)) {
        return;
    }
    renderDjvuView();
    DjvuPaintRequest = djvuImage ? 1 : 0;
    recentre();
}

// Decodes the page fully before touching djvuPage, so a failure keeps the old page usable. The
// index counts from 0, where the callers' page numbers count from 1.
bool Pdf_Djvu_View::loadDjvuPage(int index) {
    if (djvuDocument == nullptr || index < 0 || index >= DecodeTotalPage) {
        std::printf("error no dimg\n");
        return false;
    }
    ddjvu_page_t *page = ddjvu_page_create_by_pageno(djvuDocument, index);
    if (page != nullptr) {
        while (!ddjvu_page_decoding_done(page)) {
            DjvuContext::handleMessages(true);
        }
        DjvuContext::handleMessages(false);
    }
    // A page without width or height is refused along with failed decoding, since the fit, the
    // centre and the render rectangles are all derived from its size.
    if (page == nullptr || ddjvu_page_decoding_status(page) != DDJVU_JOB_OK ||
        ddjvu_page_get_width(page) <= 0 || ddjvu_page_get_height(page) <= 0) {
        if (page != nullptr) {
            ddjvu_page_release(page);
        }
        std::printf("error no dimg\n");
        return false;
    }
    if (djvuPage != nullptr) {
        ddjvu_page_release(djvuPage);
    }
    djvuPage = page;
    // The fit is taken before the rotation is set, from the width of the upright page.
    if (fitPending == 1) {
        computeFitZoom();
    }
    // The centre is kept in unscaled page pixels with y upwards; djvuViewOrigin divides it by
    // zoomDivisor.
    centreX = ddjvu_page_get_width(djvuPage) >> 1;
    centreY = ddjvu_page_get_height(djvuPage) >> 1;
    if (rotation >= 1 && rotation <= 3) {
        ddjvu_page_set_rotation(djvuPage, static_cast<ddjvu_page_rotation_t>(rotation));
        const int w = ddjvu_page_get_width(djvuPage);
        const int h = ddjvu_page_get_height(djvuPage);
        const int x = centreX;
        const int y = centreY;
        // A quarter turn takes (x, y) to (w - y, x), with w the width after turning. A page of
        // 2000 by 3000 has its centre at (1000, 1500); turned, w is 3000 and the centre is (1500,
        // 1000).
        if (rotation == 1) {
            centreX = w - y;
            centreY = x;
        } else if (rotation == 2) {
            centreX = w - x;
            centreY = h - y;
        } else {
            centreX = y;
            centreY = h - x;
        }
    }
    return true;
}

// Raises the divisor by 0.1 until the width fits. A page 2550 wide gives 593 at 4.3 and 579 at
// 4.4, so 4.4 stays. Narrow pages are enlarged: 100 pixels fit at 0.2, as 500. On its side, the
// page's upright width is measured against the 800 pixel side.
void Pdf_Djvu_View::computeFitZoom() {
    if (djvuPage == nullptr) {
        return;
    }
    const int width = ddjvu_page_get_width(djvuPage);
    const int limit = (rotation == 1 || rotation == 3) ? viewHeight : viewWidth;
    zoomDivisor = 0.0;
    int w = 0;
    do {
        zoomDivisor += 0.1;
        w = static_cast<int>(width / zoomDivisor);
    } while (w > limit);
    // Zoom steps are taken from this value and not from the current divisor, so they do not add
    // up.
    DjvuFitZoom = zoomDivisor;
}

int Pdf_Djvu_View::djvuPageWidth() const {
    return djvuPage == nullptr ? 0 : static_cast<int>(ddjvu_page_get_width(djvuPage) / zoomDivisor);
}

int Pdf_Djvu_View::djvuPageHeight() const {
    return djvuPage == nullptr ? 0
                               : static_cast<int>(ddjvu_page_get_height(djvuPage) / zoomDivisor);
}

// Gives the lower left corner of the view on the scaled page, y upwards. edgeShift moves the start
// from the middle of a long page to its beginning: at height 1200 it is 200, and y = 600 - 400 +
// 200 = 400, so the view covers 400 to 1200, the top. Turned, the beginning is the left edge and x
// becomes 0.
void Pdf_Djvu_View::djvuViewOrigin(int &x, int &y) const {
    const int cx = static_cast<int>(centreX / zoomDivisor);
    const int cy = static_cast<int>(centreY / zoomDivisor);
    switch (rotation) {
    case 0:
        x = cx - viewWidth / 2;
        y = cy - viewHeight / 2 + edgeShift;
        break;
    case 1:
        x = cx - viewWidth / 2 - edgeShift;
        y = cy - viewHeight / 2;
        break;
    default:
        x = 0;
        y = 0;
        break;
    }
}

void Pdf_Djvu_View::renderDjvuView() {
    if (djvuDocument == nullptr || djvuPage == nullptr) {
        return;
    }
    // Computed afresh for a full rendering and then kept, because scrollDjvuView finds its origin
    // with the same shift.
    edgeShift = 0;
    if (rotation == 0) {
        const int h = djvuPageHeight();
        if (h > 800) {
            edgeShift = (h - 800) >> 1;
        }
        pageHeight = h;
    } else if (rotation == 1) {
        const int w = djvuPageWidth();
        if (w > 580) {
            edgeShift = (w - 580) >> 1;
        }
        pageWidth = w;
    }
    int x = 0;
    int y = 0;
    djvuViewOrigin(x, y);
    renderDjvuRect(0, 0, x, y, x + viewWidth, y + viewHeight);
}

// Renders the page rectangle x0..x1, y0..y1 (scaled pixels, y upwards) with its top left corner at
// buffer column bx and row by, counted downwards. Parts beyond the page are painted white and cut
// off before DjVuLibre is asked.
void Pdf_Djvu_View::renderDjvuRect(int bx, int by, int x0, int y0, int x1, int y1) {
    if (djvuPage == nullptr || !djvuBuffer) {
        return;
    }
    pageWidth = djvuPageWidth();
    pageHeight = djvuPageHeight();
    // A page 500 wide is asked for from -40 to 540. The left 40 columns turn white, bx moves to 40
    // and x0 to 0; on the right another 40 turn white and x1 becomes 500.
    if (x0 < 0) {
        fillBufferRect(bx, 0, -x0, viewHeight, pdfDjvuViewWhite);
        bx -= x0;
        x0 = 0;
    }
    if (x1 > pageWidth) {
        fillBufferRect(viewWidth - (x1 - pageWidth), 0, x1 - pageWidth, viewHeight,
                       pdfDjvuViewWhite);
        x1 = pageWidth;
    }
    // As y runs upwards, the excess above the page lies at the top of the buffer. A page 700 high
    // is asked for from -50 to 750: 50 white rows come first and by moves down to 50, then 50 more
    // fill the bottom.
    if (y1 > pageHeight) {
        fillBufferRect(0, by, viewWidth, y1 - pageHeight, pdfDjvuViewWhite);
        by += y1 - pageHeight;
        y1 = pageHeight;
    }
    if (y0 < 0) {
        fillBufferRect(0, viewHeight + y0, viewWidth, -y0, pdfDjvuViewWhite);
        y0 = 0;
    }
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, pageWidth);
    y1 = std::min(y1, pageHeight);
    // Never outside the buffer, whatever the rectangle: columns left of it
    // and rows above it (the page's higher rows) are cut off first.
    if (bx < 0) {
        x0 -= bx;
        bx = 0;
    }
    if (by < 0) {
        y1 += by;
        by = 0;
    }
    x1 = std::min(x1, x0 + viewWidth - bx);
    // Buffer rows run down from y1, so whatever does not fit below is cut from the low end, y0.
    y0 = std::max(y0, y1 - (viewHeight - by));
    // Nothing of the page is left to draw. Going on would turn a negative width or height into a
    // huge unsigned one below.
    if (x1 <= x0 || y1 <= y0 || bx >= viewWidth || by >= viewHeight) {
        return;
    }
    // Made on first use and kept for later documents; the destructor releases it. The fourth mask
    // sets the top byte of each pixel, as Format_RGB32 expects.
    if (djvuFormat == nullptr) {
        unsigned int masks[4] = {0xFF0000u, 0xFF00u, 0xFFu, 0xFF000000u};
        djvuFormat = ddjvu_format_create(DDJVU_FORMAT_RGBMASK32, 4, masks);
        if (djvuFormat == nullptr) {
            return;
        }
        // Rectangles are the page's (y upwards), rows come top row first.
        ddjvu_format_set_row_order(djvuFormat, 1);
        ddjvu_format_set_y_direction(djvuFormat, 0);
    }
    // The first rectangle sets the scale, the size of the whole page in view pixels; the second
    // cuts the wanted part out of it in the same coordinates.
    ddjvu_rect_t whole = {0, 0, static_cast<unsigned>(pageWidth),
                          static_cast<unsigned>(pageHeight)};
    ddjvu_rect_t part = {x0, y0, static_cast<unsigned>(x1 - x0), static_cast<unsigned>(y1 - y0)};
    char *target = reinterpret_cast<char *>(djvuBuffer.get() +
                                            static_cast<std::ptrdiff_t>(by) * viewWidth + bx);
    // If nothing could be drawn, the target is whitened so that no pixels of an earlier view stay
    // in it.
    if (!ddjvu_page_render(djvuPage, DDJVU_RENDER_COLOR, &whole, &part, djvuFormat,
                           static_cast<unsigned long>(viewWidth) * 4, target)) {
        fillBufferRect(bx, by, x1 - x0, y1 - y0, pdfDjvuViewWhite);
    }
}

void Pdf_Djvu_View::fillBufferRect(int x, int y, int w, int h, uint32_t value) {
    if (!djvuBuffer) {
        return;
    }
    // The rectangle is clipped to the buffer, so callers may pass one that hangs over its edges.
    const int left = std::max(x, 0);
    const int right = std::min(x + w, viewWidth);
    const int top = std::max(y, 0);
    const int bottom = std::min(y + h, viewHeight);
    for (int row = top; row < bottom; ++row) {
        uint32_t *line = djvuBuffer.get() + static_cast<std::ptrdiff_t>(row) * viewWidth;
        // The max turns a rectangle wholly outside into an empty range; without it std::fill would
        // get an end before its start.
        std::fill(line + left, line + std::max(left, right), value);
    }
}

// Moves the picture right by dx and down by dy, either of which may be negative. The uncovered
// strips keep their old pixels until the caller renders them.
void Pdf_Djvu_View::shiftBuffer(int dx, int dy) {
    if (!djvuBuffer || (dx == 0 && dy == 0)) {
        return;
    }
    // A move as large as the view leaves nothing to keep, and the copy widths below would not be
    // positive.
    if (dx >= viewWidth || -dx >= viewWidth || dy >= viewHeight || -dy >= viewHeight) {
        return;
    }
    uint32_t *buffer = djvuBuffer.get();
    const int width = viewWidth - std::abs(dx);
    const int rows = viewHeight - std::abs(dy);
    const int fromX = dx >= 0 ? 0 : -dx;
    const int toX = dx >= 0 ? dx : 0;
    auto moveRow = [&](int row) {
        const int fromRow = row - dy;
        // For a sideways move the source and the target share a row and overlap, which memmove
        // allows and memcpy does not.
        std::memmove(buffer + static_cast<std::ptrdiff_t>(row) * viewWidth + toX,
                     buffer + static_cast<std::ptrdiff_t>(fromRow) * viewWidth + fromX,
                     static_cast<std::size_t>(width) * sizeof(uint32_t));
    };
    // Moving down starts with the last row, so each row is read before it is overwritten: with dy
    // 266, row 799 takes row 533 first. Moving up needs the opposite order.
    if (dy > 0) {
        for (int row = viewHeight - 1; row >= dy; --row) {
            moveRow(row);
        }
    } else {
        for (int row = 0; row < rows; ++row) {
            moveRow(row);
        }
    }
}

// Positive dx and dy move the picture right and down. The centre is moved first, then the buffer
// is shifted, and the new origin tells which strip of the page to render.
void Pdf_Djvu_View::scrollDjvuView(int dx, int dy) {
    if (djvuDocument == nullptr || djvuPage == nullptr) {
        return;
    }
    // An odd step grows by one away from zero, 267 to 268 and -267 to -268, before the centre and
    // the buffer use it.
    if (dx % 2 != 0) {
        dx += dx > 0 ? 1 : -1;
    }
    if (dy % 2 != 0) {
        dy += dy > 0 ? 1 : -1;
    }
    // The divisor turns view pixels into page pixels. Moving the picture right uncovers what lies
    // left of it, so centreX falls; y runs upwards, so moving it down raises centreY. A dy of -266
    // at divisor 4.4 lowers centreY by 1170.
    centreX -= static_cast<int>(dx * zoomDivisor);
    centreY += static_cast<int>(dy * zoomDivisor);
    shiftBuffer(dx, dy);
    int x = 0;
    int y = 0;
    djvuViewOrigin(x, y);
    const int w = viewWidth;
    const int h = viewHeight;
    // A step as wide as the view (a third of a page wider than 1,740
    // pixels) uncovers all of it: the strip would start outside the buffer.
    if (dx >= w || -dx >= w || dy >= h) {
        renderDjvuRect(0, 0, x, y, x + w, y + h);
        return;
    }
    if (dx > 0) {
        renderDjvuRect(0, 0, x, y, x + dx, y + h);
    } else if (dx < 0) {
        renderDjvuRect(w + dx, 0, x + w + dx, y, x + w, y + h);
    }
    // Moving down uncovers the top rows, the highest part of the page range. Moving up by 266
    // uncovers rows 534 to 799, which show the page from y to y + 266.
    if (dy > 0) {
        renderDjvuRect(0, 0, x, y + h - dy, x + w, y + h);
    } else if (dy < 0 && -dy <= h) {
        renderDjvuRect(0, h + dy, x, y, x + w, y - dy);
    } else if (dy < 0) {
        renderDjvuRect(0, 0, x, y, x + w, y + h);
    }
}

// ---------------------------------------------------------------- kit

QSize Pdf_Djvu_View::kitSurfaceSize() {
    const int z = pdfDjvuViewStep(zoomindex);
    // Reflowed text is laid out for the plain screen size, so the zoom step does not change the
    // surface.
    if (PdfreflowFlag == 1) {
        return LandscapeFlag == 1 ? QSize(800, 580) : QSize(580, 800);
    }
    if (LandscapeFlag == 1) {
        return QSize(800 + pdfDjvuViewPortraitHeightSteps[z],
                     580 + pdfDjvuViewPortraitWidthSteps[z]);
    }
    return QSize(580 + pdfDjvuViewPortraitWidthSteps[z], 800 + pdfDjvuViewPortraitHeightSteps[z]);
}

// The decimal digits of a page name, in order, at most 20.
std::string Pdf_Djvu_View::pageDigits(const std::string &name) {
    std::string digits;
    for (char c : name) {
        if (c >= '0' && c <= '9' && digits.size() < 20) {
            digits += c;
        }
    }
    return digits;
}

// "Page 12" gives 12, while a name such as "iv" gives the unknown page, which the status bar shows
// as dots.
int Pdf_Djvu_View::pageNumberOfName(const std::string &name) {
    const std::string digits = pageDigits(name);
    if (digits.empty()) {
        return pdfDjvuViewUnknownPage;
    }
    long long value = 0;
    for (char c : digits) {
        // The check after each digit keeps value at INT_MAX or below before it is multiplied
        // again, so the long long cannot overflow.
        value = value * 10 + (c - '0');
        // Digits beyond an int name no page the view can show.
        if (value > INT_MAX) {
            return pdfDjvuViewUnknownPage;
        }
    }
    return static_cast<int>(value);
}

std::string Pdf_Djvu_View::fileUrl(const std::string &path) {
    std::string url;
    if (path.size() >= 2 && path[0] == '\\' && path[1] == '\\') {
        url = "file:";
    } else if ((!path.empty() && path[0] == '/') || (path.size() >= 2 && path[1] == '\\')) {
        url = "file://";
    } else {
        url = "file:///";
    }
    static const char hex[] = "0123456789ABCDEF";
    for (char c : path) {
        // Bytes above 0x7F must be unsigned here, or the shift would index the hex digits with a
        // negative number.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte > 0x7E || c == '%' || c == '+') {
            url += '%';
            url += hex[byte >> 4];
            url += hex[byte & 0xF];
        } else if (c == ' ') {
            url += '+';
        } else if (c == '\\') {
            url += '/';
        } else {
            url += c;
        }
    }
    return url;
}

// Knows suffixes in all lower or all upper case; ".Pdf" falls through to the general type. The
// links openKit makes have lower-case names, so the case of the book's own suffix does not matter.
std::string Pdf_Djvu_View::mimeTypeOfPath(const std::string &path) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos) {
        return "application/octet-stream";
    }
    const std::string extension = path.substr(dot);
    static const struct {
        const char *lower;
        const char *upper;
        const char *type;
    } table[] = {
        {".pdf", ".PDF", "application/pdf"}, {".epub", ".EPUB", "application/epub+zip"},
        {".psf", ".PSF", "application/psf"}, {".svg", ".SVG", "image/svg+xml"},
        {".html", ".HTML", "text/html"},
    };
    for (const auto &row : table) {
        if (extension == row.lower || extension == row.upper) {
            return row.type;
        }
    }
    return "application/octet-stream";
}

void Pdf_Djvu_View::runKitStartup() {
    kit::platformInit(-1);
    kit::setVersionInfo("product", "Quillo");
    kit::setVersionInfo("clientVersion", "1.0");
    kit::setVersionInfo("rendererVersion", "MuPDF 1.21");
    kit::setVersionInfo("jpegVersion", "libjpeg 6.2");
    kit::scanRemovablePartitions();
    kit::registerEPUBProvider();
    kit::registerPDFProvider();
    // The table belongs to the dither depth set now; a grey PNGSurface without alpha hands it out
    // later.
    kit::makeGrayClipTable(KitGreyClipTable, KitDitherDepth);
    kit::setHostTimer(&KitMasterTimer);
}

void Pdf_Djvu_View::removeKitLink() {
    // Without this test an empty folder name would make the calls below work on "/test.pdf" and
    // "/test.epub" in the root folder.
    if (kitLinkFolder.empty()) {
        return;
    }
    ::unlink((kitLinkFolder + "/test.pdf").c_str());
    ::unlink((kitLinkFolder + "/test.epub").c_str());
    ::rmdir(kitLinkFolder.c_str());
    kitLinkFolder.clear();
}

// Works from the user to the used: the image wraps the surface's pixels, and the link has to stay
// until the host that reads the book through it is gone. It can be called with nothing open.
void Pdf_Djvu_View::closeKit() {
    kitImage.reset();
    kitSurface.reset();
    host.reset();
    removeKitLink();
}

// Drops the old picture, has the host paint a new one and sets the paint request by the outcome.
// The pan offsets go back to zero, so each new rendering starts at the page's corner.
void Pdf_Djvu_View::renderKitSurface() {
    const QSize size = kitSurfaceSize();
    kitImage.reset();
    kitSurface.reset();
    if (!host) {
        KitPaintRequest = 0;
        return;
    }
    kitSurface.reset(host->renderPage(size.width(), size.height()));
    if (kitSurface && kitSurface->pixels != nullptr) {
        // The image borrows the surface's pixels, three bytes each, so kitSurface must live as
        // long as kitImage.
        kitImage.reset(new QImage(kitSurface->pixels, kitSurface->right - kitSurface->left,
                                  kitSurface->bottom - kitSurface->top, kitSurface->stride(),
                                  QImage::Format_RGB888));
    }
    KitPaintRequest = kitImage && !kitImage->isNull() ? 1 : 0;
    offsetX = 0;
    offsetY = 0;
}

bool Pdf_Djvu_View::openKit(const QString &path) {
    closeKit();
    KitEpubFlag = 0;
    // An ePub book is always opened reflowed.
    if (path.right(5).toLower() == QLatin1String(".epub")) {
        KitEpubFlag = 1;
        PdfreflowFlag = 1;
    }
    std::string documentPath;
    // A null path means the test file on the card. An empty path that is not null takes the other
    // branch.
    if (path.isNull()) {
        documentPath = DeviceRoot::sdCard() + "/test.pdf";
    } else {
        // The kit reads the book through a link of a fixed name in a
        // folder of our own, made afresh and readable by us alone.
        std::string pattern = DeviceRoot::temporary() + "/quillo-kit-XXXXXX";
        // mkdtemp writes the folder's real name over the X characters, so pattern holds it
        // afterwards.
        if (::mkdtemp(&pattern[0]) == nullptr) {
            return false;
        }
        // Recorded before the link is made, so that removeKitLink can clear the folder away if
        // symlink fails.
        kitLinkFolder = pattern;
        documentPath = kitLinkFolder + (KitEpubFlag == 1 ? "/test.epub" : "/test.pdf");
        const QByteArray target = QFile::encodeName(path);
        if (::symlink(target.constData(), documentPath.c_str()) != 0) {
            removeKitLink();
            return false;
        }
    }
    const std::string mimeType = mimeTypeOfPath(documentPath);
    runKitStartup();
    host.reset(new emh::Host(fileUrl(documentPath)));
    // The host gets the addresses of the members that the pan methods read as the page size.
    host->setPageSizeCells(&pageWidth, &pageHeight);
    host->openDocument(mimeType);
    if (host->document == nullptr || host->loaded == 0 || host->renderer == nullptr) {
        closeKit();
        return false;
    }
    kit::Document *document = host->document;
    kit::Renderer *renderer = host->renderer;
    DecodeTotalPage = static_cast<int>(document->getPageCount());
    rotation = 0;
    kitImage.reset();
    kitSurface.reset();
    // An empty DevFontName means that no location was stored, and the book starts at its first
    // page.
    kit::Location *location = DevFontName.empty() ? document->getLocationFromPagePosition(0.0)
                                                  : document->getLocationFromBookmark(DevFontName);
    if (location == nullptr) {
        // A stored location of another layout or file: the first page.
        location = document->getLocationFromPagePosition(0.0);
    }
    renderer->navigateToLocation(location);
    // Kit errors arrive through this flag and not through a return value, so it is looked at after
    // navigating and again after rendering.
    if (BookOpenError == 1) {
        if (location != nullptr) {
            location->release();
        }
        closeKit();
        return false;
    }
    host->applyZoom(zoomindex, PdfreflowFlag);
    if (PdfreflowFlag == 1) {
        renderer->setViewMode(kit::Renderer::Reflow);
    }
    renderKitSurface();
    // The name has to be read before the location is released.
    const std::string name = location != nullptr ? document->getPageName(location->position())
                                                 : document->getPageName(0.0);
    if (location != nullptr) {
        location->release();
    }
    m_currentPage() = pageNumberOfName(name);
    // The stored location has been used; the next goToKitPage goes by its page number again.
    OpenAtLocationFlag = 0;
    if (BookOpenError == 1) {
        closeKit();
        return false;
    }
    return true;
}

// Goes to the stored location if OpenAtLocationFlag is 1, otherwise to the page. On an early
// return the flag stays set and the shown picture stays as it was.
void Pdf_Djvu_View::goToKitPage(int page) {
    if (PageViewReady == 0 || !host || host->renderer == nullptr) {
        return;
    }
    kit::Document *document = host->document;
    kit::Renderer *renderer = host->renderer;
    const bool stored = OpenAtLocationFlag == 1;
    kit::Location *location = nullptr;
    if (stored) {
        location = DevFontName.empty() ? document->getLocationFromPagePosition(0.0)
                                       : document->getLocationFromBookmark(DevFontName);
    } else {
        // Kit positions count pages from 0, so page 1 is position 0.0.
        location = document->getLocationFromPagePosition(static_cast<double>(page - 1));
    }
    if (location == nullptr) {
        return;
    }
    renderer->navigateToLocation(location);
    if (BookOpenError == 1) {
        location->release();
        return;
    }
    std::string name;
    if (stored) {
        name = document->getPageName(location->position());
        location->release();
    } else {
        location->release();
        // After a move by number the name comes from where the renderer really stands, and not
        // from the place asked for.
        name = currentKitPageName();
    }
    host->applyZoom(zoomindex, PdfreflowFlag);
    renderKitSurface();
    m_currentPage() = pageNumberOfName(name);
    if (stored) {
        OpenAtLocationFlag = 0;
    } else {
        std::printf("next n = %d,tmppage = %s,page = %s\n", static_cast<int>(name.size()),
                    name.c_str(), pageDigits(name).c_str());
    }
}

// The caller of getCurrentLocation has to release what it gets. With no location the name stays
// empty, which pageNumberOfName turns into the unknown page.
std::string Pdf_Djvu_View::currentKitPageName() {
    std::string name;
    kit::Location *current = host->renderer->getCurrentLocation();
    if (current != nullptr) {
        name = host->document->getPageName(current->position());
        current->release();
    }
    return name;
}

void Pdf_Djvu_View::turnKitPage(bool forward) {
    if (!host || host->renderer == nullptr) {
        return;
    }
    // Mode 0 covers the slow rendering and mode 1 follows it. The early return stands before this
    // line, so the two stay paired.
    setPviMode(0);
    if (forward) {
        host->renderer->nextPage();
    } else {
        host->renderer->previousPage();
    }
    // Read after the turn, since the renderer decides which page comes next.
    const std::string name = currentKitPageName();
    renderKitSurface();
    m_currentPage() = pageNumberOfName(name);
    // Set even if rendering gave no picture, so that the status bar is drawn all the same.
    KitPaintRequest = 1;
    update();
    setPviMode(1);
}

void Pdf_Djvu_View::kitNextPage() {
    turnKitPage(true);
}

void Pdf_Djvu_View::kitPreviousPage() {
    turnKitPage(false);
}

void Pdf_Djvu_View::toggleReflow() {
    if (!host || host->renderer == nullptr) {
        return;
    }
    PdfreflowFlag = PdfreflowFlag == 1 ? 0 : 1;
    host->applyZoom(zoomindex, PdfreflowFlag);
    host->renderer->setViewMode(PdfreflowFlag == 1 ? kit::Renderer::Reflow
                                                   : kit::Renderer::FixedPages);
    renderKitSurface();
    // repaint paints before it returns, where update would wait for the event loop.
    repaint();
}

// Renders nothing itself, so the shown picture stays until the next rendering.
void Pdf_Djvu_View::refreshKitZoom() {
    if (host) {
        host->reapplyZoom();
    }
}

// Refreshes DevFontName and KitScreenText from the screen now shown. Without a current location
// both keep their old values.
void Pdf_Djvu_View::updateKitLocation() {
    if (!host || host->renderer == nullptr || host->document == nullptr) {
        return;
    }
    kit::Location *current = host->renderer->getCurrentLocation();
    if (current == nullptr) {
        return;
    }
    DevFontName = current->bookmark();
    current->release();
    kit::Location *begin = host->renderer->getScreenBeginning();
    kit::Location *end = host->renderer->getScreenEnd();
    KitScreenText = host->document->getText(begin, end);
    if (begin != nullptr) {
        begin->release();
    }
    if (end != nullptr) {
        end->release();
    }
}

// ---------------------------------------------------------------- shared

void Pdf_Djvu_View::applyZoom() {
    if (OpenEbookType == 1) {
        if (djvuDocument == nullptr || djvuPage == nullptr) {
            return;
        }
        // From here on the divisor is fixed: pages loaded later keep it instead of being fitted.
        fitPending = 0;
        if (BookZoomIndex >= 0 && BookZoomIndex <= 5) {
            // With a fit of 4.4, step 2 leaves 3.4, and a page 2550 wide becomes 750. With a fit
            // of 1.2, step 5 would give -1.3 and is held at 0.1.
            zoomDivisor = std::max(pdfDjvuViewLeastDivisor,
                                   DjvuFitZoom - pdfDjvuViewDjvuZoomSteps[BookZoomIndex]);
        }
        // Rendering comes first because it updates pageWidth and pageHeight, from which recentre
        // works.
        renderDjvuView();
        recentre();
        DjvuPaintRequest = 1;
    } else if (OpenEbookType == 2) {
        if (PageViewReady == 0 || !host) {
            update();
            return;
        }
        host->applyZoom(zoomindex, PdfreflowFlag);
        renderKitSurface();
    }
    update();
}

// Switches between upright and a quarter turn. A DjVu page is turned by the library and rendered
// with the divisor it had; a kit page is rendered upright in landscape size and turned when
// painted.
void Pdf_Djvu_View::toggleRotation() {
    if (OpenEbookType == 1) {
        if (djvuPage == nullptr) {
            return;
        }
        rotation = rotation == 0 ? 1 : 0;
        LandscapeFlag = rotation == 1 ? 1 : 0;
        ddjvu_page_set_rotation(djvuPage, static_cast<ddjvu_page_rotation_t>(rotation));
        // Read after the rotation is set, so this is the turned width that the centre is reckoned
        // from.
        const int w = ddjvu_page_get_width(djvuPage);
        const int x = centreX;
        centreX = w - centreY;
        centreY = x;
        renderDjvuView();
        recentre();
        DjvuPaintRequest = 1;
    } else if (OpenEbookType == 2) {
        rotation = rotation == 0 ? 1 : 0;
        LandscapeFlag = rotation == 1 ? 1 : 0;
        if (PageViewReady == 1 && host && host->renderer != nullptr) {
            host->applyZoom(zoomindex, PdfreflowFlag);
            host->renderer->setViewMode(PdfreflowFlag == 1 ? kit::Renderer::Reflow
                                                           : kit::Renderer::FixedPages);
            renderKitSurface();
        }
    } else {
        return;
    }
    repaint();
}

void Pdf_Djvu_View::panDown() {
    if (OpenEbookType == 2) {
        if (PageViewReady == 0) {
            return;
        }
        // The kit picture itself is not moved; paintEvent draws it at minus the offsets.
        const int extent = rotation == 0 ? pageHeight : pageWidth;
        if (offsetY > extent) {
            return;
        }
        offsetY += extent / 3;
        KitPaintRequest = 1;
    } else if (OpenEbookType == 1) {
        if (djvuPage == nullptr) {
            return;
        }
        const int extent = rotation == 0 ? pageHeight : pageWidth;
        // The limit is tested before the step, so the last step may pass it. With a page height of
        // 1200 the offset goes 0, 400, 800 and then stops.
        if (offsetY > (rotation == 0 ? extent / 3 : extent)) {
            return;
        }
        // A step is held to one view height, so a page 3000 high moves by 800 and not by 1000, and
        // no rows are skipped.
        const int s = std::min(extent / 3, 800);
        offsetY += s;
        // Going down the page means moving the picture up, hence the minus sign.
        scrollDjvuView(0, -s);
        DjvuPaintRequest = 1;
    } else {
        return;
    }
    repaint();
}

void Pdf_Djvu_View::panUp() {
    const int extent = rotation == 0 ? pageHeight : pageWidth;
    // Offsets may go below zero, which shows space before the page. With an extent of 1200, steps
    // are taken at 0 and at -400 and refused at -800.
    if (offsetY < (-extent) / 3) {
        return;
    }
    if (OpenEbookType == 2) {
        if (PageViewReady == 0) {
            return;
        }
        offsetY -= extent / 3;
        KitPaintRequest = 1;
    } else if (OpenEbookType == 1) {
        if (djvuPage == nullptr) {
            return;
        }
        const int s = std::min(extent / 3, 800);
        offsetY -= s;
        scrollDjvuView(0, s);
        DjvuPaintRequest = 1;
    } else {
        return;
    }
    repaint();
}

void Pdf_Djvu_View::panRight() {
    // On its side the page's height counts as the extent for sideways moves.
    const int extent = rotation == 0 ? pageWidth : pageHeight;
    if (OpenEbookType == 2) {
        if (PageViewReady == 0 || offsetX > extent) {
            return;
        }
        offsetX += extent / 3;
        KitPaintRequest = 1;
    } else if (OpenEbookType == 1) {
        if (djvuPage == nullptr || offsetX > (rotation == 0 ? extent : extent / 3)) {
            return;
        }
        offsetX += extent / 3;
        // Integer division cuts toward zero, so this is the exact opposite of the step added to
        // offsetX: 1000 gives 333 and -333.
        scrollDjvuView((-extent) / 3, 0);
        DjvuPaintRequest = 1;
    } else {
        return;
    }
    repaint();
}

void Pdf_Djvu_View::panLeft() {
    const int extent = rotation == 0 ? pageWidth : pageHeight;
    if (offsetX < (-extent) / 3) {
        return;
    }
    if (OpenEbookType == 2) {
        if (PageViewReady == 0) {
            return;
        }
        offsetX -= extent / 3;
        KitPaintRequest = 1;
    } else if (OpenEbookType == 1) {
        if (djvuPage == nullptr) {
            return;
        }
        offsetX -= extent / 3;
        // Going left on the page moves the picture right, so the step is positive here.
        scrollDjvuView(extent / 3, 0);
        DjvuPaintRequest = 1;
    } else {
        return;
    }
    repaint();
}

void Pdf_Djvu_View::paintEvent(QPaintEvent *) {
    // Each paint uses up its request, so a paint event that no operation prepared draws nothing.
    if (KitPaintRequest != 1 && DjvuPaintRequest != 1) {
        return;
    }
    QPainter painter(this);
    if (KitPaintRequest == 1 && PageViewReady == 1 && kitImage) {
        const int z = pdfDjvuViewStep(zoomindex);
        if (LandscapeFlag == 0) {
            if (PdfreflowFlag == 1) {
                // Reflowed pages are drawn at a fixed place, so the pan offsets have no effect on
                // them.
                painter.drawImage(20, 4, *kitImage);
            } else {
                painter.drawImage(-offsetX, -offsetY, *kitImage);
            }
        } else {
            // The page turned a quarter left, its top left corner at (x, y):
            // the painter turns it as it draws, where a turned copy of the
            // page stood beside it while it was painted.
            const auto drawTurned = [&](int x, int y) {
                painter.save();
                // After the turn the picture's x axis runs up the screen. A picture 1120 wide at y
                // -160 therefore starts at row 960 and ends at row -160.
                painter.translate(x, y + kitImage->width());
                painter.rotate(270);
                painter.drawImage(0, 0, *kitImage);
                painter.restore();
            };
            if (PdfreflowFlag == 0) {
                drawTurned(-offsetX, static_cast<int>(pdfDjvuViewLandscapeOffsets[z]) - offsetY);
            } else if (KitEpubFlag == 1) {
                drawTurned(0, static_cast<int>(pdfDjvuViewLandscapeEpubReflowOffsets[z]));
            } else {
                drawTurned(0, static_cast<int>(pdfDjvuViewLandscapePdfReflowOffsets[z]));
            }
        }
    }
    if (DjvuPaintRequest == 1 && djvuImage) {
        // Panning and turning are already in the buffer, so the DjVu picture goes to the corner
        // without offsets.
        painter.drawImage(0, 0, *djvuImage);
    }
    if (DisplayOptionToggle == 0) {
        drawStatusBar(painter);
    } else if (PdfreflowFlag == 1) {
        if (LandscapeFlag == 1) {
            painter.save();
            painter.rotate(270);
            // With the painter turned by 270 degrees, (x, y) lands on screen column y and row -x.
            // This rectangle is the strip of columns 560 to 579 at the right edge.
            painter.fillRect(QRect(QPoint(-799, 560), QPoint(0, 579)), Qt::white);
            painter.restore();
        } else {
            painter.fillRect(QRect(QPoint(0, 764), QPoint(579, 799)), Qt::white);
        }
    }
    DjvuPaintRequest = 0;
    KitPaintRequest = 0;
    painter.end();
}

// Draws battery, clock, progress bar and page number along the reader's bottom edge, which is the
// screen's right edge in landscape. The painter's state is restored at the end, so the turn and
// the font do not leak out.
void Pdf_Djvu_View::drawStatusBar(QPainter &painter) {
    pdfDjvuViewInitImages();
    painter.save();
    painter.setFont(QFont(QStringLiteral("msyh"), 12));
    // Page 0 is corrected in the shared value itself, not just in the text shown.
    if (m_currentPage() == 0) {
        m_currentPage() = 1;
    }
    const int current = m_currentPage();
    const QString pageText =
        (current == pdfDjvuViewUnknownPage ? QStringLiteral("...") : QString::number(current)) +
        QLatin1Char('/') + QString::number(DecodeTotalPage);
    const KXTextViewHooks &hooks = KXTextViewHooks::installed();
    int hour = 0;
    int minute = 0;
    // The hooks are optional: without a time hook the minute clock is read, and without a battery
    // hook or a USB connection no battery is drawn.
    if (hooks.currentTime != nullptr) {
        hooks.currentTime(hour, minute);
    } else {
        KXMinuteClock::read(hour, minute);
    }
    const QString clockText = QStringLiteral("%1:%2")
                                  .arg(hour, 2, 10, QLatin1Char('0'))
                                  .arg(minute, 2, 10, QLatin1Char('0'));
    const int tw = painter.fontMetrics().horizontalAdvance(pageText);
    // For kit books this call also refreshes DevFontName and KitScreenText, so they follow the
    // page each time the bar is drawn.
    const bool bookmarked = isCurrentPageBookmarked(this);
    QString batteryPath;
    if (hooks.usbConnected != nullptr && *hooks.usbConnected == 1) {
        batteryPath = QStringLiteral(":/image/battery6.png");
    } else if (hooks.batteryIconPath != nullptr) {
        batteryPath = QString::fromStdString(hooks.batteryIconPath());
    }
    // An unknown page counts as the first one for the bar, since 65530 would run far past its end.
    const int progressPage = current == pdfDjvuViewUnknownPage ? 1 : current;
    const QColor grey(128, 128, 128);
    if (LandscapeFlag == 1) {
        painter.rotate(270);
        painter.fillRect(QRect(QPoint(-799, 560), QPoint(0, 579)), Qt::white);
        if (!batteryPath.isEmpty()) {
            painter.drawPixmap(-799, 562, QPixmap(batteryPath));
        }
        if (bookmarked) {
            painter.drawPixmap(-799, 0, QPixmap(QStringLiteral(":/image/add-bookmark.png")));
        }
        painter.drawText(-17 - tw, 570, pageText);
        // The bar ends ten pixels before the page text, so a wider text makes it shorter.
        const int e = -27 - tw;
        painter.drawLine(-709, 566, e, 566);
        painter.drawLine(-709, 570, e, 570);
        painter.drawLine(-709, 566, -709, 570);
        painter.drawLine(e, 566, e, 570);
        painter.drawText(-749, 572, clockText);
        // No pages, no bar: there is nothing to measure progress against.
        if (DecodeTotalPage > 0) {
            // With text 60 wide, e is -87 and the bar has 621 pixels to fill; page 5 of 10 gives
            // 310.
            const int length = pdfDjvuViewMulDiv(e + 708, progressPage, DecodeTotalPage);
            painter.fillRect(-708, 567, length + 1, 3, grey);
        }
    } else {
        // Reflowed pages get a white strip of 36 rows instead of 16.
        if (PdfreflowFlag == 1) {
            painter.fillRect(QRect(QPoint(0, 764), QPoint(579, 799)), Qt::white);
        } else {
            painter.fillRect(QRect(QPoint(0, 784), QPoint(579, 799)), Qt::white);
        }
        if (!batteryPath.isEmpty()) {
            painter.drawPixmap(0, 782, QPixmap(batteryPath));
        }
        if (bookmarked) {
            painter.drawPixmap(0, 0, QPixmap(QStringLiteral(":/image/add-bookmark.png")));
        }
        painter.drawText(580 - tw, 794, pageText);
        const int e = 570 - tw;
        painter.drawLine(88, 792, e, 792);
        painter.drawLine(88, 788, e, 788);
        painter.drawLine(88, 788, 88, 792);
        painter.drawLine(e, 788, e, 792);
        painter.drawText(48, 794, clockText);
        if (DecodeTotalPage > 0) {
            // With text 60 wide, e is 510; page 5 of 10 then gives 421 * 5 / 10 = 210, drawn 211
            // wide from column 89.
            const int length = pdfDjvuViewMulDiv(e - 89, progressPage, DecodeTotalPage);
            painter.fillRect(89, 789, length + 1, 3, grey);
        }
    }
    painter.restore();
}

bool isCurrentPageBookmarked(Pdf_Djvu_View *view) {
    // The stored count is held to the size of the arrays, so the loops cannot run past them.
    const int count = std::min(bookmarkCount, BookmarkSlots);
    switch (OpenEbookType) {
    case 0:
        return TextPageBookmarkTest != nullptr && TextPageBookmarkTest();
    case 1:
        if (view == nullptr) {
            return false;
        }
        for (int i = 0; i < count; ++i) {
            // For DjVu books the paragraph slot of a bookmark is compared as a page number.
            if (view->m_currentPage() == bookmarkParagraphs[i]) {
                return true;
            }
        }
        return false;
    case 2:
        if (view == nullptr) {
            return false;
        }
        // Must come before the comparison: DevFontName may still hold the location of an earlier
        // page.
        view->updateKitLocation();
        for (int i = 0; i < count; ++i) {
            if (bookmarkTexts[i].toLatin1().toStdString() == DevFontName) {
                return true;
            }
        }
        return false;
    default:
        return false;
    }
}
