/*
 * Keeps the place in a MuPDF document and paints the page or reflowed screen found there into a
 * surface's pixels. Navigation changes page_, screen_ and mark_, and painting loads what they
 * name, building the reflowed document first when a PDF is in reflow mode. MuPDF's exceptions end
 * inside the helpers at the top, which hand back null or false with a message that the renderer
 * reports to its client. A drawing goes through two runs of the page that share one cookie: a
 * counting run, then the real one if the count stayed within bounds.
 */
#include "MuRenderer.h"

#include <mupdf/fitz.h>

#include <algorithm>
#include <cstring>

#include "BoardPace.h"
#include "BoundedWork.h"
#include "KitRendererClient.h"
#include "KitSurface.h"
#include "MuContext.h"
#include "MuDocument.h"
#include "MuLocation.h"
#include "MuStepDevice.h"

namespace {

const char *const muRendererPageTooLarge = "the page needs more memory than the reader has";

// The structured text of a page as an XHTML document laid out at the size;
// null with the message on failure.
fz_document *muRendererReflow(fz_context *ctx, fz_document *doc, int number, float width,
                              float height, char *message, std::size_t messageSize) {
    fz_page *page = nullptr;
    fz_stext_page *text = nullptr;
    fz_buffer *buffer = nullptr;
    fz_output *out = nullptr;
    fz_stream *stream = nullptr;
    fz_document *reflowed = nullptr;
    // A throw is a longjmp, so locals changed inside the try block and read after it must be
    // marked, or the drops below could see stale values.
    fz_var(page);
    fz_var(text);
    fz_var(buffer);
    fz_var(out);
    fz_var(stream);
    fz_var(reflowed);
    fz_try(ctx) {
        page = fz_load_page(ctx, doc, number);
        fz_stext_options options;
        std::memset(&options, 0, sizeof options);
        text = fz_new_stext_page_from_page(ctx, page, &options);
        buffer = fz_new_buffer(ctx, 4096);
        out = fz_new_output_with_buffer(ctx, buffer);
        fz_print_stext_header_as_xhtml(ctx, out);
        fz_print_stext_page_as_xhtml(ctx, out, text, number + 1);
        fz_print_stext_trailer_as_xhtml(ctx, out);
        // The output has to be closed before the buffer is read, so that everything printed has
        // reached it.
        fz_close_output(ctx, out);
        stream = fz_open_buffer(ctx, buffer);
        reflowed = fz_open_document_with_stream(ctx, "application/xhtml+xml", stream);
        fz_layout_document(ctx, reflowed, width, height, MuDocument::LayoutEm);
    }
    // Runs on success and failure alike. MuPDF's drop functions accept null, so a throw halfway
    // needs no record of how far the work came.
    fz_always(ctx) {
        fz_drop_stream(ctx, stream);
        fz_drop_output(ctx, out);
        fz_drop_buffer(ctx, buffer);
        fz_drop_stext_page(ctx, text);
        fz_drop_page(ctx, page);
    }
    fz_catch(ctx) {
        // The layout can throw after the document was opened, so it may be non-null here and would
        // leak without this drop.
        fz_drop_document(ctx, reflowed);
        reflowed = nullptr;
        std::snprintf(message, messageSize, "%s", fz_caught_message(ctx));
    }
    return reflowed;
}

// Turns a throw into null and a message, so callers can load a page without a try block of their
// own. The caller drops the page.
fz_page *muRendererLoad(fz_context *ctx, fz_document *doc, int number, char *message,
                        std::size_t messageSize) {
    fz_page *page = nullptr;
    fz_var(page);
    fz_try(ctx) {
        page = fz_load_page(ctx, doc, number);
    }
    fz_catch(ctx) {
        page = nullptr;
        std::snprintf(message, messageSize, "%s", fz_caught_message(ctx));
    }
    return page;
}

// Runs the page through the step device over the area; over: its steps
// went past the page's. False with the message when the page could not be
// read.
bool muRendererCount(fz_context *ctx, fz_page *page, fz_matrix ctm, fz_irect area,
                     fz_cookie *cookie, bool &over, char *message, std::size_t messageSize) {
    fz_device *device = nullptr;
    bool done = false;
    fz_var(device);
    fz_var(done);
    fz_try(ctx) {
        device = MuStepDevice::create(ctx, area, MuRenderer::PageSteps, cookie);
        fz_run_page(ctx, page, device, ctm, cookie);
        fz_close_device(ctx, device);
        // Written only after a complete run; on a throw the caller's own starting value stands.
        over = MuStepDevice::over(device);
        done = true;
    }
    fz_always(ctx) {
        fz_drop_device(ctx, device);
    }
    fz_catch(ctx) {
        std::snprintf(message, messageSize, "%s", fz_caught_message(ctx));
    }
    return done;
}

// Paints the page into pixels the caller owns: the page's area white, then
// the page; everything else keeps its bytes. False with the message when
// the page could not be drawn.
bool muRendererDraw(fz_context *ctx, fz_page *page, fz_matrix ctm, int x0, int y0, int x1, int y1,
                    unsigned char *pixels, int stride, bool grey, fz_cookie *cookie, char *message,
                    std::size_t messageSize) {
    fz_pixmap *pixmap = nullptr;
    fz_device *device = nullptr;
    bool done = false;
    fz_var(pixmap);
    fz_var(device);
    fz_var(done);
    fz_try(ctx) {
        fz_colorspace *space = grey ? fz_device_gray(ctx) : fz_device_rgb(ctx);
        // The pixmap wraps the caller's pixels without an alpha channel, and dropping it later
        // leaves those pixels alone. The stride may be larger than one row of the area.
        pixmap = fz_new_pixmap_with_data(ctx, space, x1 - x0, y1 - y0, nullptr, 0, stride, pixels);
        // The origin puts the pixmap at its place in device space: with x0 = 100, a page point at
        // x = 100 lands in the first column.
        pixmap->x = x0;
        pixmap->y = y0;
        const fz_irect area =
            fz_intersect_irect(fz_round_rect(fz_transform_rect(fz_bound_page(ctx, page), ctm)),
                               fz_make_irect(x0, y0, x1, y1));
        if (!fz_is_empty_irect(area)) {
            fz_clear_pixmap_rect_with_value(ctx, pixmap, 255, area);
        }
        // The device's own transform is the identity because the run below already applies ctm;
        // giving it to both would apply it twice.
        device = fz_new_draw_device(ctx, fz_identity, pixmap);
        fz_run_page(ctx, page, device, ctm, cookie);
        fz_close_device(ctx, device);
        done = true;
    }
    fz_always(ctx) {
        fz_drop_device(ctx, device);
        fz_drop_pixmap(ctx, pixmap);
    }
    fz_catch(ctx) {
        std::snprintf(message, messageSize, "%s", fz_caught_message(ctx));
    }
    // False can also mean a page that is partly painted, since a throw does not restore the
    // pixels.
    return done;
}

} // namespace

MuRenderer::MuRenderer(MuDocument &document, kit::RendererClient *client)
    : document_(&document), client_(client) {
    // An ePub's page is looked up from the mark at each new viewport, so the mark must be valid
    // before the first navigation.
    mark_ = document_->markOfPage(0);
}

MuRenderer::~MuRenderer() {
    dropReflow();
    // The pointer is null once documentGone was called; otherwise the document is told, so that it
    // does not keep a renderer that no longer exists.
    if (document_ != nullptr) {
        document_->rendererGone(this);
    }
}

void MuRenderer::release() {
    delete this;
}

void MuRenderer::report(const std::string &message) {
    if (client_ != nullptr) {
        client_->reportRendererProcessError(message);
    }
}

// True only for a PDF in reflow mode. An ePub is laid out by its document, so the reflow members
// stay unused for it.
bool MuRenderer::pdfReflow() const {
    return mode_ == Reflow && document_ != nullptr && !document_->isEpub();
}

void MuRenderer::dropReflow() {
    if (reflow_ != nullptr) {
        fz_drop_document(MuContext::get(), reflow_);
        reflow_ = nullptr;
    }
    // No page has the number -1, so the next ensureReflow cannot take the old layout for a current
    // one. The screen number is left to the caller.
    reflowPage_ = -1;
    reflowCount_ = 0;
}

// Makes reflow_ match the present page and viewport, reusing it when neither has changed. On
// failure the error is already reported and reflow_ is null, so a later call tries again. Callers
// check pdfReflow first, since this reads document_ without a test.
bool MuRenderer::ensureReflow() {
    if (reflow_ != nullptr && reflowPage_ == page_ && reflowWidth_ == viewportWidth_ &&
        reflowHeight_ == viewportHeight_) {
        return true;
    }
    dropReflow();
    char message[256] = "";
    fz_context *ctx = MuContext::get();
    MuContext::beginPage();
    reflow_ = muRendererReflow(ctx, document_->handle(), page_, static_cast<float>(viewportWidth_),
                               static_cast<float>(viewportHeight_), message, sizeof message);
    // Has to follow beginPage on both outcomes; its answer picks the memory message over MuPDF's
    // own text.
    const bool tooLarge = MuContext::endPage();
    if (reflow_ == nullptr) {
        report(tooLarge ? muRendererPageTooLarge : message);
        return false;
    }
    reflowPage_ = page_;
    reflowWidth_ = viewportWidth_;
    reflowHeight_ = viewportHeight_;
    reflowCount_ = std::max(1, MuContext::countPages(reflow_));
    // A new viewport can give fewer screens: screen 6 of a layout that now has 4 becomes screen 3.
    // The count is at least 1, so the result is not pushed below 0.
    screen_ = std::min(screen_, reflowCount_ - 1);
    return true;
}

int MuRenderer::reflowScreens() {
    if (!pdfReflow() || !ensureReflow()) {
        return 1;
    }
    return reflowCount_;
}

fz_page *MuRenderer::loadShownPage() {
    if (document_ == nullptr || document_->handle() == nullptr) {
        return nullptr;
    }
    char message[256] = "";
    fz_page *page = nullptr;
    if (pdfReflow()) {
        // No report here, because ensureReflow has already made one and the client would hear of
        // the same failure twice.
        if (!ensureReflow()) {
            return nullptr;
        }
        page = muRendererLoad(MuContext::get(), reflow_, screen_, message, sizeof message);
    } else {
        page =
            muRendererLoad(MuContext::get(), document_->handle(), page_, message, sizeof message);
    }
    if (page == nullptr) {
        report(message);
    }
    return page;
}

void MuRenderer::getMarkedArea(double &x0, double &y0, double &x1, double &y1) {
    fz_page *page = loadShownPage();
    // The four outputs keep the caller's values when no page can be loaded.
    if (page == nullptr) {
        return;
    }
    fz_context *ctx = MuContext::get();
    fz_rect bounds = fz_empty_rect;
    fz_try(ctx) {
        bounds = fz_bound_page(ctx, page);
    }
    fz_catch(ctx) {}
    fz_drop_page(ctx, page);
    x0 = bounds.x0;
    y0 = bounds.y0;
    x1 = bounds.x1;
    y1 = bounds.y1;
}

// Brings page_ back into the document's range. An ePub's page is first found again from the mark,
// because a new layout renumbers the pages. With no pages the limit is -1 and the outer max still
// gives 0.
void MuRenderer::settle() {
    if (document_ == nullptr) {
        return;
    }
    const int pages = document_->pageCount();
    if (document_->isEpub()) {
        page_ = document_->pageOfMark(mark_);
    }
    page_ = std::max(0, std::min(page_, pages - 1));
}

void MuRenderer::setViewportSize(double width, double height, bool) {
    if (width <= 0.0 || height <= 0.0 || document_ == nullptr) {
        return;
    }
    viewportWidth_ = width;
    viewportHeight_ = height;
    // A PDF needs nothing more here: ensureReflow compares the stored viewport with the one it was
    // laid out for and rebuilds at the next use.
    if (document_->isEpub()) {
        document_->layout(static_cast<float>(width), static_cast<float>(height));
        settle();
    }
}

void MuRenderer::setDisplayMatrix(const kit::Matrix &matrix) {
    display_ = matrix;
}

void MuRenderer::getNavigationMatrix(kit::Matrix &matrix) {
    matrix = navigation_;
}

void MuRenderer::setNavigationMatrix(const kit::Matrix &matrix) {
    navigation_ = matrix;
}

void MuRenderer::paint(int x0, int y0, int x1, int y1, kit::Surface *surface) {
    if (surface == nullptr || x1 <= x0 || y1 <= y0) {
        return;
    }
    const int layout = surface->pixelLayout();
    // Layout 0 is drawn in grey and layout 2 in RGB. Others are refused before the surface is
    // locked.
    if (layout != 0 && layout != 2) {
        report("unsupported pixel layout " + std::to_string(layout));
        return;
    }
    if (document_ != nullptr && !document_->isEpub() && !pdfReflow() && drawnPage_ != page_) {
        // Before the new page's pictures are decoded: at most one page's
        // pictures stand in memory, and the page drawn again (zoomed,
        // turned) keeps its own.
        if (drawnPage_ >= 0) {
            document_->forgetPictures(drawnPage_);
        }
        drawnPage_ = page_;
    }
    fz_page *page = loadShownPage();
    if (page == nullptr) {
        return;
    }
    int stride = 0;
    unsigned char *pixels = surface->lockPixels(x0, y0, x1, y1, &stride);
    char message[256] = "";
    fz_context *ctx = MuContext::get();
    // fz_concat applies its first matrix first: a page point goes through the navigation matrix,
    // then through the display matrix.
    const fz_matrix ctm = fz_concat(
        fz_make_matrix(static_cast<float>(navigation_.a), static_cast<float>(navigation_.b),
                       static_cast<float>(navigation_.c), static_cast<float>(navigation_.d),
                       static_cast<float>(navigation_.e), static_cast<float>(navigation_.f)),
        fz_make_matrix(static_cast<float>(display_.a), static_cast<float>(display_.b),
                       static_cast<float>(display_.c), static_cast<float>(display_.d),
                       static_cast<float>(display_.e), static_cast<float>(display_.f)));
    // What a page costs to draw is in its content (a million paths are a
    // few kilobytes packed), not known before it is read: the page is run
    // through the step device first, and one past its steps fails before a
    // pixel is drawn. Either run stops at a button pressed, which is then
    // answered at once, or past its time, the last guard at the board's
    // pace, which fails the page.
    fz_cookie cookie;
    std::memset(&cookie, 0, sizeof cookie);
    bool drawn = false;
    bool timedOut = false;
    bool overSteps = false;
    bool tooLarge = false;
    if (pixels != nullptr) {
        // The watch holds the address of cookie.abort, so it must end before the cookie does; the
        // block's scope sees to that. It covers both runs, which therefore share one time budget.
        BoundedWatch watch(BoardPace::milliseconds(PageMilliseconds), &cookie.abort);
        MuContext::beginPage();
        const bool counted = muRendererCount(ctx, page, ctm, fz_make_irect(x0, y0, x1, y1), &cookie,
                                             overSteps, message, sizeof message);
        // A counting run that was stopped early has seen only part of the page, so its low count
        // proves nothing and the drawing is skipped.
        if (counted && !overSteps && __atomic_load_n(&cookie.abort, __ATOMIC_SEQ_CST) == 0) {
            drawn = muRendererDraw(ctx, page, ctm, x0, y0, x1, y1, pixels, stride, layout == 0,
                                   &cookie, message, sizeof message);
        }
        tooLarge = MuContext::endPage();
        // Copied out because the watch is gone by the time the errors are reported.
        timedOut = watch.timedOut();
        if (watch.pressed()) {
            // Whatever the page drew stands until the key's answer
            // replaces it.
            drawn = true;
        }
    }
    // Reached with null pixels too, so each lockPixels call is paired with an unlock.
    surface->unlockPixels();
    fz_drop_page(ctx, page);
    // Tested first because an aborted run does not have to throw, and message may then be empty.
    if (timedOut || overSteps) {
        report("the page takes too long to draw");
    } else if (!drawn && pixels != nullptr) {
        report(tooLarge ? muRendererPageTooLarge : message);
    }
}

void MuRenderer::navigateToLocation(const kit::Location *location) {
    if (location == nullptr || document_ == nullptr) {
        return;
    }
    uint64_t mark = 0;
    const std::string text = location->bookmark();
    // A bookmark that parses wins over the position, since a mark holds its place across layouts
    // while a page number does not. Without one, the position is cut to a whole page and the mark
    // derived from it.
    if (MuDocument::parseMarkText(text, mark)) {
        mark_ = mark;
        page_ = document_->pageOfMark(mark);
        navigated_ = text;
    } else {
        page_ = static_cast<int>(location->position());
        mark_ = document_->markOfPage(page_);
        navigated_.clear();
    }
    // The location names a page and not a screen in it, so a reflowed page opens at its first
    // screen.
    screen_ = 0;
    settle();
}

kit::Location *MuRenderer::location(bool screenEnd) {
    if (document_ == nullptr || document_->pageCount() <= 0) {
        return nullptr;
    }
    (void)screenEnd;
    // After a jump the exact mark and text navigated to are handed back until the page is turned.
    // Deriving them from page_ would replace a place inside the page with the mark of the page
    // itself.
    const uint64_t mark = navigated_.empty() ? document_->markOfPage(page_) : mark_;
    return new MuLocation(*document_, mark,
                          navigated_.empty() ? MuDocument::markText(mark) : navigated_);
}

kit::Location *MuRenderer::getCurrentLocation() {
    return location(false);
}

kit::Location *MuRenderer::getScreenBeginning() {
    return location(false);
}

kit::Location *MuRenderer::getScreenEnd() {
    return location(true);
}

void MuRenderer::nextPage() {
    if (document_ == nullptr) {
        return;
    }
    // Screens are used up before the page changes: with 3 screens, screen 1 goes to 2, and screen
    // 2 to the next page. When the reflow fails the page is turned anyway, so one unreadable page
    // does not block the way forward.
    if (pdfReflow() && ensureReflow() && screen_ + 1 < reflowCount_) {
        ++screen_;
        return;
    }
    if (page_ + 1 >= document_->pageCount()) {
        return;
    }
    ++page_;
    screen_ = 0;
    mark_ = document_->markOfPage(page_);
    navigated_.clear();
}

void MuRenderer::previousPage() {
    if (document_ == nullptr) {
        return;
    }
    if (pdfReflow() && screen_ > 0) {
        --screen_;
        return;
    }
    if (page_ <= 0) {
        return;
    }
    --page_;
    mark_ = document_->markOfPage(page_);
    navigated_.clear();
    // Set before ensureReflow so that a failed layout leaves the first screen. On success the
    // earlier page opens at its last screen, which is what reading backwards meets first.
    screen_ = 0;
    if (pdfReflow() && ensureReflow()) {
        screen_ = reflowCount_ - 1;
    }
}

void MuRenderer::setViewMode(int mode) {
    // Unknown modes are ignored. A real change keeps the page and its mark but returns to the
    // first screen, since screen numbers mean nothing in the other mode.
    if (mode != FixedPages && mode != Reflow) {
        return;
    }
    if (mode != mode_) {
        mode_ = mode;
        screen_ = 0;
        dropReflow();
    }
}
