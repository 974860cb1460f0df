/*
 * Opens a document in the rendering kit and turns its current page into a bitmap. openDocument
 * comes first: the kit reports back through the client methods while it loads, and the loaded flag
 * they set decides whether a renderer exists. applyZoom then leaves the scale and the fit mode in
 * KitZoomScale and KitFitPage, globals that renderPage reads to size its surface. Without a
 * renderer these steps still run, but nothing is painted.
 */
#include "Host.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "EinkGlobals.h"
#include "KitDocument.h"
#include "KitPartition.h"
#include "KitRenderer.h"
#include "KitStream.h"
#include "PNGSurface.h"
#include "PageViewState.h"

namespace {

// Zoom tables of the reflow page by (landscape, ePub): scale, viewport
// width and height in document units, by zoom step.
struct HostZoomRow {
    double scale[6];
    double width[6];
    double height[6];
};

// As the scale grows the viewport shrinks, so the scaled page stays about as large as the screen.
// In the first row, step 0 gives 560 by 760, and step 1 gives 312 * 1.8 = 561.6 by 424 * 1.8 =
// 763.2.
const HostZoomRow hostZoomRows[2][2] = {
    {{{1.0, 1.8, 2.2, 2.6, 3.0, 3.4},
      {560, 312, 260, 220, 190, 170},
      {760, 424, 350, 294, 256, 224}},
     {{1.0, 1.4, 1.8, 2.2, 2.4, 2.6},
      {560, 400, 312, 260, 240, 220},
      {760, 544, 424, 350, 322, 294}}},
    {{{1.0, 1.8, 2.0, 2.6, 3.0, 3.4},
      {560, 312, 280, 220, 190, 170},
      {760, 430, 400, 300, 254, 224}},
     {{1.0, 1.4, 1.8, 2.0, 2.4, 2.6},
      {560, 390, 312, 280, 234, 220},
      {760, 544, 430, 400, 328, 300}}},
};

const char hostBuiltinXhtml[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><title></title></head>"
    "<body><h1>Dummy document</h1></body></html>\n";

} // namespace

std::string (*KitPasswordPrompt)() = nullptr;

namespace emh {

Host::Host(const std::string &documentUrl) : url(documentUrl) {}

Host::~Host() {
    releaseDocument();
}

void Host::releaseDocument() {
    // The renderer was made by the document, so it goes first. Clearing both pointers lets a later
    // opening or the destructor call this again without a second release.
    if (renderer != nullptr) {
        renderer->release();
        renderer = nullptr;
    }
    if (document != nullptr) {
        document->release();
        document = nullptr;
    }
}

const char *Host::builtinDocument() {
    return hostBuiltinXhtml;
}

void Host::openDocument(const std::string &type) {
    // A second opening (a stream naming its content type) replaces the
    // document instead of leaking it.
    releaseDocument();
    loaded = 0;
    mimeType = type;
    document = kit::Document::createDocument(this, type);
    if (document == nullptr) {
        return;
    }
    document->setURL(url);
    // The flag is read straight after setURL, so a load that has not reported Loaded by then
    // leaves renderer null, which the zoom and paint steps check for.
    if (loaded == 1 && document != nullptr) {
        renderer = document->createRenderer(this);
    }
}

void Host::applyZoom(int zoom, int reflow) {
    // Paired with setPviMode(1) on the last line: a return added in between would leave mode 0
    // set.
    setPviMode(0);
    kit::Matrix identity;
    if (reflow == 0) {
        KitZoomScale = 1.0;
        KitFitPage = 1;
        if (renderer != nullptr) {
            if (LandscapeFlag == 1) {
                renderer->setViewportSize(800.0, 580.0, false);
            } else {
                renderer->setViewportSize(580.0, 800.0, false);
            }
            renderer->setDisplayMatrix(identity);
            renderer->setNavigationMatrix(identity);
        }
    } else {
        std::printf("~~~%s,%d~~,zoomindex = %d\n", __FILE__, __LINE__, zoom);
        // A step outside the table would read past it: the nearest step.
        const int step = zoom < 0 ? 0 : (zoom > 5 ? 5 : zoom);
        // Any flag value other than 1 selects the first row, so the index stays inside the table.
        const HostZoomRow &row = hostZoomRows[LandscapeFlag == 1 ? 1 : 0][KitEpubFlag == 1 ? 1 : 0];
        KitZoomScale = row.scale[step];
        KitFitPage = 0;
        if (renderer != nullptr) {
            // Landscape swaps the sides: step 1 of its non-ePub row makes a viewport 430 wide and
            // 312 high.
            if (LandscapeFlag == 1) {
                renderer->setViewportSize(row.height[step], row.width[step], false);
            } else {
                renderer->setViewportSize(row.width[step], row.height[step], false);
            }
            kit::Matrix scale;
            scale.a = row.scale[step];
            scale.d = row.scale[step];
            renderer->setDisplayMatrix(scale);
            renderer->setNavigationMatrix(identity);
        }
    }
    setPviMode(1);
}

void Host::reapplyZoom() {
    // Fit-page mode has nothing to reapply, because renderPage works out its matrix afresh on each
    // call.
    if (KitFitPage == 1) {
        return;
    }
    applyZoom(zoomindex, PdfreflowFlag);
}

PNGSurface *Host::renderPage(double w, double h) {
    int width = 0;
    int height = 0;
    if (KitFitPage == 1) {
        double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
        if (renderer != nullptr) {
            renderer->getMarkedArea(x0, y0, x1, y1);
        }
        // The added 8 also keeps the divisor above zero when there is no renderer and the area is
        // empty.
        const double bw = x1 - x0 + 8.0;
        const double bh = y1 - y0 + 8.0;
        // The smaller ratio wins, so the enlarged area fits both ways. For w = 600, h = 800 and a
        // marked area from (100, 0) to (392, 392), bw is 300 and bh is 400, so s is 2 and both
        // offsets are 0.
        const double s = w / bw < h / bh ? w / bw : h / bh;
        const double dx = (w - s * bw) / 2.0;
        const double dy = (h - s * bh) / 2.0;
        if (pageWidthCell != nullptr) {
            *pageWidthCell = static_cast<int>(bw);
        }
        if (pageHeightCell != nullptr) {
            *pageHeightCell = static_cast<int>(bh);
        }
        kit::Matrix fit;
        fit.a = s;
        fit.d = s;
        // Subtracting x0 * s brings the marked area's left edge to dx + 8. In the example above, e
        // is 0 + 8 - 200 = -192, and x = 100 lands at 200 - 192 = 8.
        fit.e = dx + 8.0 - x0 * s;
        fit.f = dy + 8.0 - y0 * s;
        if (renderer != nullptr) {
            renderer->setDisplayMatrix(fit);
        }
        width = static_cast<int>(std::ceil(w));
        height = static_cast<int>(std::ceil(h));
    } else {
        // The surface grows with the zoom and may exceed the requested size: w = 101 at scale 1.8
        // gives 181.8, rounded up to 182. The page size cells keep their earlier values in this
        // mode.
        width = static_cast<int>(std::ceil(w * KitZoomScale));
        height = static_cast<int>(std::ceil(h * KitZoomScale));
    }
    if (renderer != nullptr) {
        // A navigation matrix left on the renderer is reset before painting, so that the display
        // matrix alone places the page.
        kit::Matrix navigation;
        renderer->getNavigationMatrix(navigation);
        if (!navigation.isIdentity()) {
            renderer->setNavigationMatrix(kit::Matrix());
        }
    }
    auto *surface = new PNGSurface(false, false, false, width, height);
    if (renderer != nullptr) {
        renderer->paint(0, 0, width, height, surface);
    }
    return surface;
}

void *Host::queryInterface(const char *) {
    return nullptr;
}

int Host::interfaceVersion() {
    return 1;
}

double Host::screenResolution() {
    return 96.0;
}

void Host::repaintArea(double, double, double, double) {}

void Host::requestNavigation(const std::string &target, const std::string &frame) {
    std::fprintf(stderr, "Document requested navigation to '%s' (target='%s')\n", target.c_str(),
                 frame.c_str());
}

void Host::reportMouseInfo(const kit::MouseInfo &) {}

void Host::reportInternalNavigation() {}

void Host::reportDocumentSizeChange() {}

void Host::reportHighlightChange(int) {}

void Host::reportRendererProcessError(const std::string &error) {
    std::fprintf(stderr, "Renderer process error detected in %s:\n", url.c_str());
    std::fprintf(stderr, "\t%s\n", error.c_str());
    BookOpenError = 1;
}

void Host::reportFinishedPlaying() {}

kit::Stream *Host::openResourceStream(const std::string &resource, unsigned flags) {
    // A name shorter than five characters simply fails to match here. Data URLs carry their own
    // content and need no file, so they are served before the check against url.
    if (resource.compare(0, 5, "data:") == 0) {
        return kit::createDataURLStream(resource, nullptr, 0);
    }
    if (resource == "builtin://") {
        return kit::createDataStream("application/xhtml+xml", hostBuiltinXhtml, nullptr);
    }
    // The kit reads the document it was given and nothing else of the
    // device: a resource naming another file is refused.
    if (resource != url) {
        return nullptr;
    }
    kit::Partition *partition = kit::partitionForURL(resource);
    if (partition == nullptr) {
        return nullptr;
    }
    return partition->openStream(resource, nullptr, flags);
}

bool Host::canContinueProcessing(int) {
    return true;
}

void Host::reportDocumentLoading(int state) {
    // States other than these two leave the flag as it was.
    if (state == Loaded) {
        loaded = 1;
    } else if (state == LoadingFailed) {
        loaded = 0;
        std::fprintf(stderr, "Document loading failed\n");
    }
}

void Host::reportDocumentProcessError(const std::string &error) {
    std::fprintf(stderr, "Document process error detected in %s\n", url.c_str());
    std::fprintf(stderr, "\t%s\n", error.c_str());
    BookOpenError = 1;
}

void Host::reportDocumentChange(int) {}

void Host::askDocumentPassword() {
    // The prompt is modal, so another request can arrive while it is open. The first call sees
    // depth 0 and prompts; a nested one sees 1, answers with an empty password and lowers the
    // count back to 1.
    const int depth = PasswordPromptDepth++;
    if (depth > 0) {
        // A prompt is open already: this request gets nothing.
        if (document != nullptr) {
            document->setDocumentPassword(std::string());
        }
        --PasswordPromptDepth;
        return;
    }
    std::string typed;
    if (KitPasswordPrompt != nullptr) {
        typed = KitPasswordPrompt();
        UiSkipFresh = 1;
    }
    // Tested after the prompt, since the document may have been released while it was open.
    if (document != nullptr) {
        document->setDocumentPassword(typed);
    }
    // The password does not outlive its use.
    std::fill(typed.begin(), typed.end(), '\0');
    // Each path must lower the count again: one left raised would make later requests get an empty
    // answer without a prompt.
    --PasswordPromptDepth;
}

void Host::reportDocumentEvent() {}

void Host::reportProperty(const std::string &name, const std::string &value) {
    // The stream's own content type overrides the one first given: the document is made anew from
    // the same url, and mimeType changes with it.
    if (name == "Content-Type") {
        openDocument(value);
    }
}

void Host::reportTotalLength(std::size_t) {}

void Host::reportStreamNotice() {}

void Host::reportBytesReady(std::size_t, std::size_t, bool) {}

// Only logged: unlike the two process-error reports, this leaves BookOpenError alone.
void Host::reportStreamError(const std::string &error) {
    std::fprintf(stderr, "Stream reading error %s\n", url.c_str());
    std::fprintf(stderr, "\t%s\n", error.c_str());
}

} // namespace emh
