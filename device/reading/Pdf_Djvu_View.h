#ifndef PDF_DJVU_VIEW_H
#define PDF_DJVU_VIEW_H

#include <QImage>
#include <QString>
#include <QWidget>

#include <memory>
#include <string>

struct ddjvu_document_s;
struct ddjvu_page_s;
struct ddjvu_format_s;

namespace emh {
class Host;
class PNGSurface;
} // namespace emh

// The page view of the reading window: DjVu books (OpenEbookType 1)
// through DjVuLibre and kit books (2: PDF, ePub, the user manual) through
// the rendering kit, with zoom steps, landscape, panning by thirds, the
// status bar and the bookmark sign. The kind is read from OpenEbookType at
// every call; other kinds make the page operations do nothing.
class Pdf_Djvu_View : public QWidget {
public:
    explicit Pdf_Djvu_View(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~Pdf_Djvu_View() override;

    // Opens the book (DjVu at the 1-based page; a kit book at its stored
    // location or first page); false when it cannot be shown.
    bool openDocument(const QString &path, int page);
    void goToPage(int page);
    void kitNextPage();
    void kitPreviousPage();
    void toggleReflow();
    void refreshKitZoom();
    void updateKitLocation();
    void applyZoom();
    void toggleRotation();
    void panDown();
    void panUp();
    void panRight();
    void panLeft();

    // DjVu building blocks.
    bool loadDjvuPage(int index);
    void computeFitZoom();
    void renderDjvuView();
    void scrollDjvuView(int dx, int dy);
    // The page rectangle (x0, y0) to (x1, y1), y upwards, into the buffer
    // at (bx, by), y downwards.
    void renderDjvuRect(int bx, int by, int x0, int y0, int x1, int y1);
    void shiftBuffer(int dx, int dy);
    void fillBufferRect(int x, int y, int w, int h, uint32_t value);

    // The reading window's page number cell (m_currentPage); the view keeps
    // its own until the window gives one.
    void setCurrentPageCell(int *cell) { currentPage = cell != nullptr ? cell : &ownCurrentPage; }
    int &m_currentPage() { return *currentPage; }

    // The kit surface size for the present landscape, reflow and zoom step.
    static QSize kitSurfaceSize();
    // The page number of a page name: its decimal digits (at most 20) read
    // together; 65530 without digits or when they do not fit an int.
    static int pageNumberOfName(const std::string &name);
    static std::string pageDigits(const std::string &name);
    // The file URL the kit reads a path from.
    static std::string fileUrl(const std::string &path);
    // The MIME type of a document path by its extension.
    static std::string mimeTypeOfPath(const std::string &path);
    // The folder of the links the kit reads documents through (empty while
    // no kit document is open).
    const std::string &linkFolder() const { return kitLinkFolder; }
    static void runKitStartup();

    int pageWidth = 0;
    int pageHeight = 0;
    std::unique_ptr<emh::Host> host;
    int offsetX = 0;
    int offsetY = 0;
    std::unique_ptr<QImage> kitImage;
    std::unique_ptr<emh::PNGSurface> kitSurface;
    int viewWidth = 580;
    int viewHeight = 800;
    std::unique_ptr<QImage> djvuImage;
    std::unique_ptr<uint32_t[]> djvuBuffer;
    ddjvu_document_s *djvuDocument = nullptr;
    ddjvu_page_s *djvuPage = nullptr;
    int rotation = 0;
    uint8_t fitPending = 0;
    int centreX = 0;
    int centreY = 0;
    double zoomDivisor = 1.0;
    int edgeShift = 0;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool openDjvu(const QString &path, int page);
    bool openKit(const QString &path);
    void goToDjvuPage(int page);
    void goToKitPage(int page);
    void recentre();
    // Renders a new kit surface of the present size and makes the image
    // over it; the paint request follows the image.
    void renderKitSurface();
    // Turns one kit page and reads the page number again.
    void turnKitPage(bool forward);
    // The page name of the renderer's current location (empty without one).
    std::string currentKitPageName();
    void closeDjvu();
    void closeKit();
    void removeKitLink();
    void djvuViewOrigin(int &x, int &y) const;
    int djvuPageWidth() const;
    int djvuPageHeight() const;
    void drawStatusBar(QPainter &painter);

    int ownCurrentPage = 0;
    int *currentPage = &ownCurrentPage;
    ddjvu_format_s *djvuFormat = nullptr;
    std::string kitLinkFolder;
};

// True when the page shown carries a bookmark of the open book.
bool isCurrentPageBookmarked(Pdf_Djvu_View *view);
// The engine book's bookmark test (open type 0), installed by the reading
// window; false while none is installed.
extern bool (*TextPageBookmarkTest)();

#endif // PDF_DJVU_VIEW_H
