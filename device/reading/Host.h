#ifndef HOST_H
#define HOST_H

#include <string>

#include "KitDocumentClient.h"
#include "KitRendererClient.h"
#include "KitStreamClient.h"

namespace kit {
class Document;
class Renderer;
} // namespace kit

namespace emh {

class PNGSurface;

// Stands between the page view and the rendering kit for one document:
// opens it from its URL, answers the kit's client calls (resources,
// loading state, errors, the password) and sets up and renders pages.
// Reports go to the standard error stream; every reported error raises
// BookOpenError.
class Host : public kit::RendererClient, public kit::DocumentClient, public kit::StreamClient {
public:
    explicit Host(const std::string &url);
    ~Host() override;
    Host(const Host &) = delete;
    Host &operator=(const Host &) = delete;

    // Makes the document for the MIME type and loads it; afterwards
    // document, renderer and loaded tell how it went.
    void openDocument(const std::string &mimeType);

    // The viewport and display matrix for a zoom step and reflow flag.
    void applyZoom(int zoom, int reflow);
    // applyZoom with zoomindex and PdfreflowFlag, unless in fit-page mode.
    void reapplyZoom();
    // The current page in a new surface the caller owns.
    PNGSurface *renderPage(double width, double height);

    // Where the fit-page rendering leaves the page size (the page view's
    // pageWidth and pageHeight); null: nowhere.
    void setPageSizeCells(int *width, int *height) {
        pageWidthCell = width;
        pageHeightCell = height;
    }

    // The fixed document served for "builtin://".
    static const char *builtinDocument();

    // kit::RendererClient and kit::DocumentClient
    void *queryInterface(const char *name) override;
    int interfaceVersion() override;
    // kit::RendererClient
    double screenResolution() override;
    void repaintArea(double x0, double y0, double x1, double y1) override;
    void requestNavigation(const std::string &url, const std::string &target) override;
    void reportMouseInfo(const kit::MouseInfo &info) override;
    void reportInternalNavigation() override;
    void reportDocumentSizeChange() override;
    void reportHighlightChange(int highlightType) override;
    void reportRendererProcessError(const std::string &error) override;
    void reportFinishedPlaying() override;
    // kit::DocumentClient
    kit::Stream *openResourceStream(const std::string &url, unsigned flags) override;
    bool canContinueProcessing(int kind) override;
    void reportDocumentLoading(int state) override;
    void reportDocumentProcessError(const std::string &error) override;
    void reportDocumentChange(int value) override;
    void askDocumentPassword() override;
    void reportDocumentEvent() override;
    // kit::StreamClient
    void reportProperty(const std::string &name, const std::string &value) override;
    void reportTotalLength(std::size_t length) override;
    void reportStreamNotice() override;
    void reportBytesReady(std::size_t position, std::size_t bytes, bool final) override;
    void reportStreamError(const std::string &error) override;

    kit::Document *document = nullptr;
    kit::Renderer *renderer = nullptr;
    std::string mimeType;
    std::string url;
    unsigned char loaded = 0;

private:
    void releaseDocument();

    int *pageWidthCell = nullptr;
    int *pageHeightCell = nullptr;
};

} // namespace emh

// Asks the reader for a document password: the device's text input, masked,
// run modally (installed by the reading window). Returns the typed text as
// UTF-8 and leaves no copy of it behind; empty when cancelled. Null: every
// password request is answered empty.
extern std::string (*KitPasswordPrompt)();

#endif // HOST_H
