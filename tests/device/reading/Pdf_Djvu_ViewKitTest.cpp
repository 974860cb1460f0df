#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTransform>

#include <malloc.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "BoardPace.h"
#include "DeviceRoot.h"
#include "Host.h"
#include "KitDocument.h"
#include "KitRenderer.h"
#include "MuContext.h"
#include "PNGSurface.h"
#include "PageDocTestSupport.h"
#include "Pdf_Djvu_View.h"

namespace {

// Answers of the password prompt, in turn; counts the prompts.
std::vector<std::string> pdfDjvuViewKitAnswers;
int pdfDjvuViewKitPrompts = 0;

std::string pdfDjvuViewKitPrompt() {
    ++pdfDjvuViewKitPrompts;
    if (pdfDjvuViewKitAnswers.empty()) {
        return std::string();
    }
    std::string answer = pdfDjvuViewKitAnswers.front();
    pdfDjvuViewKitAnswers.erase(pdfDjvuViewKitAnswers.begin());
    return answer;
}

// Kit books in the page view: MuPDF behind the kit interface, against
// Poppler's tools on the same files.
class PdfDjvuViewKitTest : public testing::Test {
protected:
    void SetUp() override {
        pagedoc::resetPageViewState();
        OpenEbookType = 2;
        PageViewReady = 1;
        KitPasswordPrompt = pdfDjvuViewKitPrompt;
        pdfDjvuViewKitAnswers.clear();
        pdfDjvuViewKitPrompts = 0;
        view.reset(new Pdf_Djvu_View());
        view->setGeometry(0, 0, 580, 800);
    }
    void TearDown() override {
        view.reset();
        KitPasswordPrompt = nullptr;
        pagedoc::resetPageViewState();
    }

    bool open(const QString &path) { return view->openDocument(path, 1); }

    std::string pageName(int page) { return view->host->document->getPageName(page); }

    std::unique_ptr<Pdf_Djvu_View> view;
};

TEST_F(PdfDjvuViewKitTest, SurfaceSizesByStepRotationAndReflow) {
    struct Case {
        int landscape, reflow, zoom, width, height;
    };
    const Case cases[] = {
        {0, 0, 0, 580, 780}, {0, 0, 1, 700, 960},  {0, 0, 3, 940, 1280},  {0, 0, 5, 1180, 1600},
        {1, 0, 0, 780, 580}, {1, 0, 2, 1120, 820}, {1, 0, 5, 1600, 1180}, {0, 1, 0, 580, 800},
        {0, 1, 5, 580, 800}, {1, 1, 0, 800, 580},  {1, 1, 4, 800, 580},
    };
    for (const Case &c : cases) {
        LandscapeFlag = static_cast<uint8_t>(c.landscape);
        PdfreflowFlag = static_cast<uint8_t>(c.reflow);
        zoomindex = c.zoom;
        EXPECT_EQ(Pdf_Djvu_View::kitSurfaceSize(), QSize(c.width, c.height))
            << c.landscape << " " << c.reflow << " " << c.zoom;
    }
}

TEST_F(PdfDjvuViewKitTest, PageNumbersOfPageNames) {
    struct Case {
        const char *name;
        int page;
    };
    const Case cases[] = {
        {"A-12", 12},
        {"3 of 10", 310},
        {"iv", 65530},
        {"", 65530},
        {"xii-3", 3},
        {"2147483647", 2147483647},
        {"2147483648", 65530}, // does not fit an int
        {"1234567890123456789012345", 65530},
        {"007", 7},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Pdf_Djvu_View::pageNumberOfName(c.name), c.page) << c.name;
    }
}

TEST_F(PdfDjvuViewKitTest, FileUrlsAndMimeTypes) {
    struct UrlCase {
        const char *path;
        const char *url;
    };
    const UrlCase urls[] = {
        {"/tmp/q/test.pdf", "file:///tmp/q/test.pdf"},
        {"/a b/c+d%e.pdf", "file:///a+b/c%2Bd%25e.pdf"},
        {"/B\xc3\xbc"
         "cher.pdf",
         "file:///B%C3%BCcher.pdf"},
        {"\\\\server\\share.pdf", "file://server/share.pdf"},
        {"c\\x.pdf", "file://c/x.pdf"},
        {"relative.pdf", "file:///relative.pdf"},
    };
    for (const UrlCase &c : urls) {
        EXPECT_EQ(Pdf_Djvu_View::fileUrl(c.path), c.url) << c.path;
    }
    struct MimeCase {
        const char *path;
        const char *type;
    };
    const MimeCase types[] = {
        {"/tmp/test.pdf", "application/pdf"},
        {"/x/BOOK.PDF", "application/pdf"},
        {"/tmp/test.epub", "application/epub+zip"},
        {"a.EPUB", "application/epub+zip"},
        {"a.Pdf", "application/octet-stream"},
        {"a.svg", "image/svg+xml"},
        {"a.html", "text/html"},
        {"a.PSF", "application/psf"},
        {"noextension", "application/octet-stream"},
    };
    for (const MimeCase &c : types) {
        EXPECT_EQ(Pdf_Djvu_View::mimeTypeOfPath(c.path), c.type) << c.path;
    }
}

TEST_F(PdfDjvuViewKitTest, PagesCountsAndTextAgreeWithPoppler) {
    if (!pagedoc::hasTool("pdftoppm") || !pagedoc::hasTool("pdfinfo") ||
        !pagedoc::hasTool("pdftotext")) {
        GTEST_SKIP() << "poppler-utils is missing";
    }
    const QString file = pagedoc::fixture("sizes.pdf");
    ASSERT_TRUE(open(file));
    const QByteArray info = pagedoc::runTool(QStringLiteral("pdfinfo"), {file});
    const int pagesAt = info.indexOf("Pages:");
    ASSERT_GE(pagesAt, 0);
    EXPECT_EQ(DecodeTotalPage,
              info.mid(pagesAt + 6, info.indexOf('\n', pagesAt) - pagesAt - 6).trimmed().toInt());
    EXPECT_EQ(DecodeTotalPage, 3);
    const double sizes[3][2] = {{595, 842}, {842, 595}, {400, 400}};
    for (int page = 1; page <= 3; ++page) {
        view->goToPage(page);
        EXPECT_EQ(view->m_currentPage(), page);
        ASSERT_TRUE(view->kitImage);
        ASSERT_EQ(view->kitImage->size(), QSize(580, 780));
        ASSERT_EQ(KitPaintRequest, 1);
        // The fit of the page plus its 8-unit margin into 580 x 780.
        const double bw = sizes[page - 1][0] + 8;
        const double bh = sizes[page - 1][1] + 8;
        EXPECT_EQ(view->pageWidth, static_cast<int>(bw));
        EXPECT_EQ(view->pageHeight, static_cast<int>(bh));
        const double s = std::min(580.0 / bw, 780.0 / bh);
        const double dx = (580.0 - s * bw) / 2.0 + 8.0;
        const double dy = (780.0 - s * bh) / 2.0 + 8.0;
        const int w = static_cast<int>(sizes[page - 1][0] * s);
        const int h = static_cast<int>(sizes[page - 1][1] * s);
        QTemporaryDir dir;
        const QString stem = dir.filePath(QStringLiteral("p"));
        ASSERT_FALSE(
            pagedoc::runTool(QStringLiteral("pdftoppm"),
                             {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                              QString::number(page), QStringLiteral("-scale-to-x"),
                              QString::number(w), QStringLiteral("-scale-to-y"), QString::number(h),
                              QStringLiteral("-singlefile"), file, stem})
                .isNull());
        const QImage expected(stem + QStringLiteral(".ppm"));
        ASSERT_FALSE(expected.isNull());
        EXPECT_LE(pagedoc::meanDifferenceOverlap(*view->kitImage, expected,
                                                 static_cast<int>(std::lround(dx)),
                                                 static_cast<int>(std::lround(dy))),
                  6.0)
            << "page " << page;
        // Around the page the surface keeps its grey.
        EXPECT_EQ(view->kitImage->pixel(0, 0), qRgb(128, 128, 128)) << page;
        // The screen's text holds the words Poppler reads on the page.
        view->updateKitLocation();
        const QByteArray text =
            pagedoc::runTool(QStringLiteral("pdftotext"),
                             {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                              QString::number(page), file, QStringLiteral("-")});
        const QList<QByteArray> words = text.simplified().split(' ');
        ASSERT_GT(words.size(), 5);
        for (const QByteArray &word : words) {
            if (!word.isEmpty()) {
                EXPECT_NE(KitScreenText.find(word.toStdString()), std::string::npos)
                    << word.toStdString();
            }
        }
    }
}

TEST_F(PdfDjvuViewKitTest, PageLabelsNameThePages) {
    ASSERT_TRUE(open(pagedoc::fixture("labels.pdf")));
    struct Case {
        int page;
        const char *name;
        int number;
    };
    const Case cases[] = {
        {1, "i", 65530},
        {4, "iv", 65530},
        {5, "A-12", 12},
        {6, "3 of 10", 310},
        {7, "1234567890123456789012345", 65530},
        {8, "xii-3", 3},
        {10, "xii-5", 5},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(pageName(c.page - 1), c.name) << c.page;
        view->goToPage(c.page);
        EXPECT_EQ(view->m_currentPage(), c.number) << c.page;
    }
    // A damaged tree whose node names itself among its kids opens at once,
    // its pages still named.
    view.reset(new Pdf_Djvu_View());
    ASSERT_TRUE(open(pagedoc::fixture("loop-labels.pdf")));
    EXPECT_EQ(pageName(0), "i");
    EXPECT_EQ(pageName(1), "ii");
    // Without labels pages are named by number.
    view.reset(new Pdf_Djvu_View());
    ASSERT_TRUE(open(pagedoc::fixture("sizes.pdf")));
    EXPECT_EQ(pageName(2), "3");
}

TEST_F(PdfDjvuViewKitTest, PageTurnsStopAtBothEnds) {
    ASSERT_TRUE(open(pagedoc::fixture("sizes.pdf")));
    EXPECT_EQ(view->m_currentPage(), 1);
    view->kitPreviousPage();
    EXPECT_EQ(view->m_currentPage(), 1);
    const std::vector<int> forward = {2, 3, 3};
    for (int expected : forward) {
        view->kitNextPage();
        EXPECT_EQ(view->m_currentPage(), expected);
        EXPECT_EQ(KitPaintRequest, 1);
    }
    view->kitPreviousPage();
    EXPECT_EQ(view->m_currentPage(), 2);
    EXPECT_EQ(PviMode, 1);
}

TEST_F(PdfDjvuViewKitTest, ReflowKeepsThePageAndItsLocation) {
    ASSERT_TRUE(open(pagedoc::fixture("sizes.pdf")));
    view->goToPage(2);
    view->updateKitLocation();
    const std::string location = DevFontName;
    ASSERT_FALSE(location.empty());
    EXPECT_EQ(location.find_first_not_of("0123456789."), std::string::npos) << location;
    view->toggleReflow();
    EXPECT_EQ(PdfreflowFlag, 1);
    EXPECT_EQ(view->host->renderer->viewMode(), kit::Renderer::Reflow);
    ASSERT_TRUE(view->kitImage);
    EXPECT_EQ(view->kitImage->size(), QSize(580, 800));
    // The reflowed page is white text paper where the text lies.
    EXPECT_EQ(view->kitImage->pixel(10, 10), qRgb(255, 255, 255));
    view->updateKitLocation();
    EXPECT_EQ(DevFontName, location);
    EXPECT_NE(KitScreenText.find("Second page across"), std::string::npos);
    zoomindex = 3;
    view->applyZoom();
    view->updateKitLocation();
    EXPECT_EQ(DevFontName, location);
    view->toggleReflow();
    EXPECT_EQ(view->host->renderer->viewMode(), kit::Renderer::FixedPages);
    EXPECT_EQ(view->kitImage->size(), QSize(940, 1280));
}

TEST_F(PdfDjvuViewKitTest, AnEpubLocationComesBackAtAnotherZoom) {
    ASSERT_TRUE(open(pagedoc::fixture("book.epub")));
    EXPECT_EQ(KitEpubFlag, 1);
    EXPECT_EQ(PdfreflowFlag, 1) << "an ePub always opens reflowed";
    ASSERT_GT(DecodeTotalPage, 3);
    for (int i = 0; i < 3; ++i) {
        view->kitNextPage();
    }
    view->updateKitLocation();
    const std::string location = DevFontName;
    const std::string screen = KitScreenText;
    ASSERT_FALSE(location.empty());
    EXPECT_EQ(location.find_first_not_of("0123456789."), std::string::npos) << location;
    view.reset();

    // Opened again at another zoom step, from the stored location.
    zoomindex = 3;
    view.reset(new Pdf_Djvu_View());
    DevFontName = location;
    ASSERT_TRUE(view->openDocument(pagedoc::fixture("book.epub"), 1));
    view->updateKitLocation();
    EXPECT_EQ(DevFontName, location);
    // The smaller layout has more pages; the place is about as far in.
    EXPECT_GT(view->m_currentPage(), 4);
    EXPECT_EQ(KitScreenText.find("Chapter 1"), std::string::npos);
    (void)screen;
}

TEST_F(PdfDjvuViewKitTest, TheEncryptedBookAsksForItsPassword) {
    pdfDjvuViewKitAnswers = {"wrong", "quillo"};
    EXPECT_TRUE(open(pagedoc::fixture("locked.pdf")));
    EXPECT_EQ(pdfDjvuViewKitPrompts, 2);
    EXPECT_EQ(DecodeTotalPage, 3);
    view.reset(new Pdf_Djvu_View());

    // A cancelled prompt ends the opening; so do three wrong answers.
    pdfDjvuViewKitPrompts = 0;
    pdfDjvuViewKitAnswers.clear();
    EXPECT_FALSE(open(pagedoc::fixture("locked.pdf")));
    EXPECT_EQ(pdfDjvuViewKitPrompts, 1);
    EXPECT_FALSE(view->host);
    pdfDjvuViewKitPrompts = 0;
    pdfDjvuViewKitAnswers = {"a", "b", "c", "quillo"};
    EXPECT_FALSE(open(pagedoc::fixture("locked.pdf")));
    EXPECT_EQ(pdfDjvuViewKitPrompts, 3);
}

TEST_F(PdfDjvuViewKitTest, DamagedBooksFail) {
    const char *const books[] = {"truncated.pdf", "nocontainer.epub", "missing.pdf", "book.djvu"};
    for (const char *book : books) {
        BookOpenError = 0;
        EXPECT_FALSE(open(pagedoc::fixture(book))) << book;
        EXPECT_FALSE(view->host) << book;
        EXPECT_TRUE(view->linkFolder().empty()) << book;
    }
}

TEST_F(PdfDjvuViewKitTest, TheBookIsReadThroughAPrivateLinkRemovedAtClose) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QString::fromUtf8("Mein B\xc3\xbc"
                                                        "cher + 100%.pdf"));
    ASSERT_TRUE(QFile::copy(pagedoc::fixture("sizes.pdf"), name));
    ASSERT_TRUE(open(name));
    const std::string folder = view->linkFolder();
    ASSERT_FALSE(folder.empty());
    struct stat info;
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    const QFileInfo link(QString::fromStdString(folder + "/test.pdf"));
    EXPECT_TRUE(link.isSymLink());
    EXPECT_EQ(link.symLinkTarget(), name);
    EXPECT_EQ(view->host->url, "file://" + folder + "/test.pdf");
    // A second view of another book has its own folder.
    Pdf_Djvu_View other;
    ASSERT_TRUE(other.openDocument(pagedoc::fixture("labels.pdf"), 1));
    EXPECT_NE(other.linkFolder(), folder);
    view.reset();
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(folder)));
}

namespace {

// The process's peak and present resident kilobytes (0 when unknown).
long pdfDjvuViewKitStatus(const char *field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key)) {
            return line.mid(key.size()).trimmed().split(' ').value(0).toLong();
        }
    }
    return 0;
}

// A PDF file of the objects (numbered from 1, the catalog first) with its
// cross-reference table, written into the file; false when it cannot be.
bool pdfDjvuViewKitWritePdf(const QString &name, const std::vector<QByteArray> &objects) {
    QByteArray pdf("%PDF-1.4\n");
    QByteArray xref = "xref\n0 " + QByteArray::number(static_cast<int>(objects.size()) + 1) +
                      "\n0000000000 65535 f \n";
    for (std::size_t i = 0; i < objects.size(); ++i) {
        xref += QByteArray::number(pdf.size()).rightJustified(10, '0') + " 00000 n \n";
        pdf += QByteArray::number(static_cast<int>(i + 1)) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const int start = pdf.size();
    pdf += xref + "trailer\n<< /Size " + QByteArray::number(static_cast<int>(objects.size()) + 1) +
           " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(start) + "\n%%EOF\n";
    QFile file(name);
    return file.open(QIODevice::WriteOnly) && file.write(pdf) == pdf.size();
}

QByteArray pdfDjvuViewKitStream(const QByteArray &dictionary, const QByteArray &bytes) {
    return "<< " + dictionary + " /Length " + QByteArray::number(bytes.size()) + " >>\nstream\n" +
           bytes + "\nendstream";
}

// A one-page PDF carrying a stream of the size nothing refers to: a book
// whose bytes are mostly pictures.
bool pdfDjvuViewKitWriteLargeBook(const QString &name, int streamBytes) {
    return pdfDjvuViewKitWritePdf(name, {"<< /Type /Catalog /Pages 2 0 R >>",
                                         "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] >>",
                                         pdfDjvuViewKitStream("", QByteArray(streamBytes, 'x'))});
}

// A PDF of pages that are each one picture of the width and height, as a
// scanned book's are.
bool pdfDjvuViewKitWriteScannedBook(const QString &name, int pages, int width, int height) {
    QByteArray row;
    for (int x = 0; x < width; ++x) {
        row += static_cast<char>(x * 255 / width);
        row += static_cast<char>(x % 256);
        row += static_cast<char>(128);
    }
    QByteArray pixels;
    for (int y = 0; y < height; ++y) {
        pixels += row;
    }
    // qCompress puts the length before the zlib stream.
    const QByteArray flate = qCompress(pixels).mid(4);
    QByteArray kids;
    std::vector<QByteArray> objects(2);
    for (int page = 0; page < pages; ++page) {
        const int first = 3 + page * 3;
        kids += QByteArray::number(first) + " 0 R ";
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents " +
                          QByteArray::number(first + 1) + " 0 R /Resources << /XObject << /Im0 " +
                          QByteArray::number(first + 2) + " 0 R >> >> >>");
        objects.push_back(pdfDjvuViewKitStream("", "q 595 0 0 842 0 0 cm /Im0 Do Q"));
        objects.push_back(pdfDjvuViewKitStream(
            "/Type /XObject /Subtype /Image /Width " + QByteArray::number(width) + " /Height " +
                QByteArray::number(height) +
                " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode",
            flate));
    }
    objects[0] = "<< /Type /Catalog /Pages 2 0 R >>";
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages) + " >>";
    return pdfDjvuViewKitWritePdf(name, objects);
}

} // namespace

TEST_F(PdfDjvuViewKitTest, PagingThroughAScannedBookKeepsFewPictures) {
    // A page picture of 150 dots an inch, drawn at the panel's size from
    // half its width and height: 1.6 MB decoded.
    const int pages = 12;
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("scanned.pdf"));
    ASSERT_TRUE(pdfDjvuViewKitWriteScannedBook(name, pages, 1275, 1650));
    ASSERT_TRUE(open(name));
    std::size_t most = MuContext::heldBytes();
    for (int page = 2; page <= pages; ++page) {
        view->kitNextPage();
        EXPECT_EQ(view->m_currentPage(), page);
        most = std::max(most, MuContext::heldBytes());
    }
    // Every picture kept was 20 MB for the twelve pages.
    EXPECT_LT(most, std::size_t(6) << 20);
    // Turned back to, a page is drawn again as it was.
    const QImage last = view->kitImage->copy();
    view->kitPreviousPage();
    view->kitNextPage();
    EXPECT_EQ(*view->kitImage, last);
}

TEST_F(PdfDjvuViewKitTest, APageTurnedPastLeavesNoPictureBehind) {
    // Each picture is drawn from half its width and height: 1.6 MB decoded,
    // and the page shown holds one. The store's limit kept two, and the next
    // page's picture was decoded beside them.
    // What the kit holds for books before this one (its glyph cache, the
    // fonts of another test's book) is not this book's.
    const std::size_t picture = std::size_t(1275 / 2) * (1650 / 2) * 3;
    const int pages = 5;
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("scanned.pdf"));
    ASSERT_TRUE(pdfDjvuViewKitWriteScannedBook(name, pages, 1275, 1650));
    const std::size_t before = MuContext::heldBytes();
    ASSERT_TRUE(open(name));
    for (const bool forward : {true, false}) {
        for (int turn = 1; turn < pages; ++turn) {
            const int page = forward ? 1 + turn : pages - turn;
            if (forward) {
                view->kitNextPage();
            } else {
                view->kitPreviousPage();
            }
            ASSERT_EQ(view->m_currentPage(), page);
            EXPECT_LT(MuContext::heldBytes() - std::min(before, MuContext::heldBytes()),
                      picture * 3 / 2)
                << "page " << page;
        }
    }
}

TEST_F(PdfDjvuViewKitTest, AnOpenBookStandsInMemoryOnce) {
    const int size = 24 << 20;
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("large.pdf"));
    ASSERT_TRUE(pdfDjvuViewKitWriteLargeBook(name, size));
    // From here the peak counts what the opening adds. Writing the file
    // freed copies of it that the allocator keeps resident (in an optimised
    // build): given back first, they neither stand in the baseline nor
    // serve the opening's copy without it showing.
    malloc_trim(0);
    {
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1) {
            GTEST_SKIP() << "the peak resident size cannot be reset here";
        }
    }
    const long before = pdfDjvuViewKitStatus("VmRSS");
    ASSERT_TRUE(open(name));
    EXPECT_EQ(DecodeTotalPage, 1);
    const long added = pdfDjvuViewKitStatus("VmHWM") - before;
    // One copy of the file and a page; a copy more was another book.
    EXPECT_GT(added, (size >> 10) / 2);
    EXPECT_LT(added, (size >> 10) * 3 / 2) << added;
}

TEST_F(PdfDjvuViewKitTest, StoredLocationsAndBookmarksOfKitPages) {
    // A capitalised ePub name is an ePub; a stored location with the flag
    // set but no text goes to the first page, not the page asked for.
    QTemporaryDir dir;
    const QString capitals = dir.filePath(QStringLiteral("BOOK.EPUB"));
    ASSERT_TRUE(QFile::copy(pagedoc::fixture("book.epub"), capitals));
    ASSERT_TRUE(open(capitals));
    EXPECT_EQ(KitEpubFlag, 1);
    view->goToPage(3);
    ASSERT_EQ(view->m_currentPage(), 3);
    OpenAtLocationFlag = 1;
    DevFontName.clear();
    view->goToPage(5);
    EXPECT_EQ(view->m_currentPage(), 1);
    EXPECT_EQ(OpenAtLocationFlag, 0);

    // A kit bookmark counts when its text is the location's, byte for byte.
    view->goToPage(2);
    view->updateKitLocation();
    const std::string location = DevFontName;
    ASSERT_GT(location.size(), 2u);
    bookmarkCount = 2;
    bookmarkTexts[0] = QString::fromStdString(location.substr(0, location.size() - 1));
    bookmarkTexts[1] = QString::fromStdString(location + "0");
    EXPECT_FALSE(isCurrentPageBookmarked(view.get())) << "a prefix or a longer text does not count";
    bookmarkTexts[1] = QString::fromStdString(location);
    EXPECT_TRUE(isCurrentPageBookmarked(view.get()));
    view->kitNextPage();
    EXPECT_FALSE(isCurrentPageBookmarked(view.get()));
    bookmarkCount = 0;
}

TEST_F(PdfDjvuViewKitTest, ALandscapePageIsTurnedAndDrawnByItsStep) {
    ASSERT_TRUE(open(pagedoc::fixture("sizes.pdf")));
    zoomindex = 3;
    view->applyZoom();
    view->toggleRotation();
    ASSERT_EQ(LandscapeFlag, 1);
    ASSERT_TRUE(view->kitImage);
    EXPECT_EQ(view->kitImage->size(), QSize(1280, 940));
    const QImage turned = view->kitImage->transformed(QTransform().rotate(270));
    KitPaintRequest = 1;
    const QImage shown = view->grab().toImage();
    // Step 3 draws the turned page 240 pixels above the top edge; the bar
    // runs along the right edge.
    EXPECT_EQ(
        pagedoc::meanDifference(shown.copy(0, 0, 550, 800), 0, 0, turned.copy(0, 240, 550, 800)),
        0.0);
}

TEST_F(PdfDjvuViewKitTest, TheStagedUserManualOpens) {
    const QString manual = QFileInfo(QString::fromStdString(DeviceRoot::qteShare())).path() +
                           QStringLiteral("/usermanual.pdf");
    ASSERT_TRUE(QFileInfo::exists(manual)) << manual.toStdString();
    ASSERT_TRUE(open(manual));
    EXPECT_EQ(DecodeTotalPage, 5);
    view->goToPage(4);
    view->updateKitLocation();
    // The chapter's title, on the panel-shaped page, wraps after "and".
    EXPECT_NE(KitScreenText.find("Zoom and"), std::string::npos);
    EXPECT_NE(KitScreenText.find("landscape"), std::string::npos);
}

TEST_F(PdfDjvuViewKitTest, NothingMovesBeforeTheViewIsReady) {
    ASSERT_TRUE(open(pagedoc::fixture("sizes.pdf")));
    PageViewReady = 0;
    KitPaintRequest = 0;
    view->goToPage(3);
    EXPECT_EQ(view->m_currentPage(), 1);
    view->panDown();
    EXPECT_EQ(view->offsetY, 0);
    view->toggleRotation();
    EXPECT_EQ(LandscapeFlag, 1) << "the rotation still toggles";
    EXPECT_EQ(KitPaintRequest, 0);
    PageViewReady = 1;
    view->toggleRotation();
    EXPECT_EQ(LandscapeFlag, 0);
    // Pans by thirds of the page, up to the whole page down.
    const int third = view->pageHeight / 3;
    for (int step = 1; step <= 4; ++step) {
        view->panDown();
        EXPECT_EQ(view->offsetY, std::min(step, 4) * third) << step;
    }
    view->panDown();
    EXPECT_EQ(view->offsetY, 4 * third) << "past the page nothing moves";
}

// A PDF of one page that draws a form ten times, which draws a form ten
// times, and so on down six levels to one fill of the page: a million
// fills in a few hundred bytes.
QByteArray pdfDjvuViewKitNestedForms(int levels) {
    QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /XObject << /X " +
            QByteArray::number(4 + levels) + " 0 R >> >> /Contents 4 0 R >>"};
    const QByteArray content = "/X Do\n";
    objects << "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content +
                   "\nendstream";
    for (int level = 0; level <= levels; ++level) {
        QByteArray body = "0 0 612 792 re f\n";
        QByteArray resources;
        if (level > 0) {
            body = QByteArray("/Y Do\n").repeated(10);
            resources =
                "/Resources << /XObject << /Y " + QByteArray::number(4 + level) + " 0 R >> >> ";
        }
        objects << "<< /Type /XObject /Subtype /Form /BBox [0 0 612 792] " + resources +
                       "/Length " + QByteArray::number(body.size()) + " >>\nstream\n" + body +
                       "\nendstream";
    }
    QByteArray out = "%PDF-1.4\n";
    QList<int> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        offsets << out.size();
        out += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const int xref = out.size();
    out += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const int offset : offsets) {
        out += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    }
    out += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) +
           " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

// A page is run through the steps of what it draws before it is drawn:
// with the time guard out of the way (the board's pace taken a thousand
// times slower), a page of a million fills in nested forms (minutes of
// drawing, and only a few steps of MuPDF's own progress count) still fails
// at once by its steps, and the reader is told; a real page draws as it
// did.
// The board's pace taken so many times slower while it lives.
struct PdfDjvuViewKitPace {
    explicit PdfDjvuViewKitPace(int factor) { BoardPace::setFactor(factor); }
    ~PdfDjvuViewKitPace() { BoardPace::setFactor(BoardPace::Device); }
};

TEST_F(PdfDjvuViewKitTest, APagePastItsStepsFailsByThemNotByTheTime) {
    const PdfDjvuViewKitPace pace(1000);
    QTemporaryDir dir;
    const QString hostile = dir.filePath(QStringLiteral("forms.pdf"));
    {
        QFile file(hostile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(pdfDjvuViewKitNestedForms(6));
    }
    QElapsedTimer timer;
    timer.start();
    BookOpenError = 0;
    testing::internal::CaptureStderr();
    open(hostile);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(BookOpenError, 1);
    EXPECT_LT(timer.elapsed(), 2000);
    // Failed for its steps, and said so: not as a page that cannot be read.
    EXPECT_NE(said.find("the page takes too long to draw"), std::string::npos) << said;
    view.reset(new Pdf_Djvu_View());
    view->setGeometry(0, 0, 580, 800);
    BookOpenError = 0;
    ASSERT_TRUE(open(pagedoc::fixture("sizes.pdf")));
    EXPECT_EQ(BookOpenError, 0);
    ASSERT_TRUE(view->kitImage);
    // The page's text is drawn: dark pixels on its white.
    const QImage page = view->kitImage->convertToFormat(QImage::Format_Grayscale8);
    int dark = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            dark += qGray(page.pixel(x, y)) < 64 ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 100);
}

} // namespace
