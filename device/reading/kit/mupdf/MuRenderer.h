#ifndef MURENDERER_H
#define MURENDERER_H

#include <cstdint>
#include <string>

#include "KitRenderer.h"

struct fz_document;
struct fz_page;
class MuDocument;

namespace kit {
class RendererClient;
}

// Shows one page of a MuPDF document at a time. In view mode 0 a PDF page
// is the file's own page; in view mode 2 the page's structured text becomes
// an XHTML page laid out at the viewport, turned through screen by screen.
// An ePub is always laid out at the viewport. The place is kept as a mark
// that survives a new layout, so zoom and reflow changes keep the page.
class MuRenderer : public kit::Renderer {
public:
    MuRenderer(MuDocument &document, kit::RendererClient *client);

    void getMarkedArea(double &x0, double &y0, double &x1, double &y1) override;
    void setViewportSize(double width, double height, bool flag) override;
    void setDisplayMatrix(const kit::Matrix &matrix) override;
    void getNavigationMatrix(kit::Matrix &matrix) override;
    void setNavigationMatrix(const kit::Matrix &matrix) override;
    void paint(int x0, int y0, int x1, int y1, kit::Surface *surface) override;
    void navigateToLocation(const kit::Location *location) override;
    kit::Location *getCurrentLocation() override;
    kit::Location *getScreenBeginning() override;
    kit::Location *getScreenEnd() override;
    void nextPage() override;
    void previousPage() override;
    void setViewMode(int mode) override;
    int viewMode() const override { return mode_; }
    void release() override;

    // The most steps a page may take to draw (MuStepDevice): about two
    // seconds of the measuring machine, the board's ten, as a picture's
    // drawing has. The steps count a path's whole bounding box as covered,
    // more than thin strokes cost: a page of 60,000 short stroked lines,
    // which MuPDF draws in well under a second here, is some 10^9.
    static constexpr std::int64_t PageSteps = std::int64_t(2000) * 1000 * 1000;
    // The last guard behind the steps: the longest a page is read and
    // drawn for before it fails, in milliseconds of the measuring machine
    // (times BoardPace: the device's budget on the board). A reader's key
    // stops it sooner.
    static constexpr int PageMilliseconds = 2000;

    // The document was released first.
    void documentGone() { document_ = nullptr; }
    // The reflowed screens of the page shown (1 outside PDF reflow).
    int reflowScreens();
    int reflowScreen() const { return screen_; }

private:
    ~MuRenderer() override;
    bool pdfReflow() const;
    void dropReflow();
    bool ensureReflow();
    // The page shown (reflowed or not), to be dropped by the caller; null
    // with a report to the client when it cannot be loaded.
    fz_page *loadShownPage();
    void report(const std::string &message);
    kit::Location *location(bool screenEnd);
    void settle();

    MuDocument *document_;
    kit::RendererClient *client_;
    int mode_ = FixedPages;
    int page_ = 0;
    int screen_ = 0;
    uint64_t mark_ = 0;
    // The bookmark text navigated to, kept until the page is turned.
    std::string navigated_;
    double viewportWidth_ = 580.0;
    double viewportHeight_ = 800.0;
    kit::Matrix display_;
    kit::Matrix navigation_;
    // The PDF page last drawn as it stands in the file, whose pictures
    // MuPDF keeps until another page is drawn; -1: none.
    int drawnPage_ = -1;
    fz_document *reflow_ = nullptr;
    int reflowPage_ = -1;
    double reflowWidth_ = 0.0;
    double reflowHeight_ = 0.0;
    int reflowCount_ = 0;
};

#endif // MURENDERER_H
