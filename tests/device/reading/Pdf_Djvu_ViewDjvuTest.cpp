#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTransform>

#include <libdjvu/ddjvuapi.h>

#include <cmath>
#include <memory>

#include "PageDocTestSupport.h"
#include "Pdf_Djvu_View.h"

namespace {

// The DjVu side of the page view against DjVuLibre's own tools: the test
// book holds a colour page 800 x 1000, a bitonal page 1000 x 1400 and
// colour pages 580 and 581 pixels wide.
class PdfDjvuViewDjvuTest : public testing::Test {
protected:
    void SetUp() override {
        pagedoc::resetPageViewState();
        OpenEbookType = 1;
        PageViewReady = 1;
        view.reset(new Pdf_Djvu_View());
        view->setGeometry(0, 0, 580, 800);
    }
    void TearDown() override {
        view.reset();
        pagedoc::resetPageViewState();
    }

    bool open(int page, const QString &path = pagedoc::fixture("book.djvu")) {
        return view->openDocument(path, page);
    }

    // The zoomed page as ddjvu renders it: the whole page at the size, or
    // a segment of it (x, y from the top left).
    static QImage ddjvuPage(int page, int width, int height, const QString &segment = QString(),
                            const char *extra = nullptr) {
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("page.ppm"));
        QStringList arguments = {
            QStringLiteral("-format=ppm"), QStringLiteral("-page=%1").arg(page),
            QStringLiteral("-size=%1x%2").arg(width).arg(height), QStringLiteral("-aspect=no")};
        if (!segment.isEmpty()) {
            arguments << QStringLiteral("-segment=") + segment;
        }
        if (extra != nullptr) {
            arguments << QLatin1String(extra);
        }
        arguments << pagedoc::fixture("book.djvu") << out;
        if (pagedoc::runTool(QStringLiteral("ddjvu"), arguments).isNull()) {
            return QImage();
        }
        return QImage(out);
    }

    // Where the zoomed page's top left corner lies in the view buffer.
    void pageCornerInBuffer(int &x, int &y) const {
        const int originX =
            static_cast<int>(view->centreX / view->zoomDivisor) - view->viewWidth / 2;
        const int originY = static_cast<int>(view->centreY / view->zoomDivisor) -
                            view->viewHeight / 2 + view->edgeShift;
        x = -originX;
        y = originY + view->viewHeight - view->pageHeight;
    }

    std::unique_ptr<Pdf_Djvu_View> view;
};

TEST_F(PdfDjvuViewDjvuTest, PageCountIsDjvusedsAndAWholePageAtFitZoomIsDdjvus) {
    if (!pagedoc::hasTool("ddjvu") || !pagedoc::hasTool("djvused")) {
        GTEST_SKIP() << "djvulibre-bin is missing";
    }
    ASSERT_TRUE(open(1));
    const QByteArray count =
        pagedoc::runTool(QStringLiteral("djvused"), {QStringLiteral("-e"), QStringLiteral("n"),
                                                     pagedoc::fixture("book.djvu")});
    EXPECT_EQ(DecodeTotalPage, count.trimmed().toInt());
    EXPECT_EQ(DecodeTotalPage, 4);
    // A colour page and a bitonal one, each narrower than the view and
    // centred between white columns.
    for (int page : {1, 2}) {
        view->goToPage(page);
        ASSERT_EQ(DjvuPaintRequest, 1);
        ASSERT_LE(view->pageWidth, 580) << page;
        int x = 0;
        int y = 0;
        pageCornerInBuffer(x, y);
        const QImage expected = ddjvuPage(page, view->pageWidth, view->pageHeight);
        ASSERT_FALSE(expected.isNull()) << page;
        EXPECT_LE(pagedoc::meanDifference(*view->djvuImage, x, y, expected), 2.0)
            << "page " << page;
        EXPECT_EQ(view->djvuImage->pixel(0, 400), 0xFFFFFFFFu) << "white left of the page";
        EXPECT_EQ(view->djvuImage->pixel(579, 400), 0xFFFFFFFFu) << "white right of the page";
    }
}

TEST_F(PdfDjvuViewDjvuTest, FitZoomStepsByPageWidth) {
    struct Case {
        int page;
        int steps;
        int width; // zoomed width at fit
    };
    // 580 wide: ten steps of 0.1 sum to just below 1.0 and 580 / 0.99...
    // truncates to 580; 581 wide needs an eleventh; 1000 wide eighteen.
    const Case cases[] = {{3, 10, 580}, {4, 11, 528}, {1, 14, 571}, {2, 18, 555}};
    ASSERT_TRUE(open(1));
    for (const Case &c : cases) {
        view->goToPage(c.page);
        EXPECT_EQ(std::lround(view->zoomDivisor * 10), c.steps) << "page " << c.page;
        EXPECT_EQ(view->zoomDivisor, DjvuFitZoom);
        EXPECT_EQ(view->pageWidth, c.width) << "page " << c.page;
    }
    // The first zoom step takes 0.5 off the 1000-wide page's 1.8.
    ASSERT_NE(view->zoomDivisor, 1.0);
    BookZoomIndex = 1;
    view->applyZoom();
    EXPECT_EQ(view->fitPending, 0);
    EXPECT_EQ(view->pageWidth, 769);
    // From now on the divisor stays for every page.
    view->goToPage(3);
    EXPECT_NEAR(view->zoomDivisor, 1.3, 1e-9);
}

TEST_F(PdfDjvuViewDjvuTest, ZoomOnANarrowPageKeepsThePagePositive) {
    ASSERT_TRUE(open(3)); // 580 wide: fit zoom just below 1.0
    for (int step = 0; step <= 5; ++step) {
        BookZoomIndex = step;
        view->applyZoom();
        EXPECT_GT(view->zoomDivisor, 0.0) << step;
        EXPECT_GT(view->pageWidth, 0) << step;
    }
    EXPECT_DOUBLE_EQ(view->zoomDivisor, 0.1);
    EXPECT_EQ(view->pageWidth, 5800);
}

TEST_F(PdfDjvuViewDjvuTest, AZoomedPageOpensAtItsTopAndPansMatchDdjvuSegments) {
    if (!pagedoc::hasTool("ddjvu")) {
        GTEST_SKIP() << "djvulibre-bin is missing";
    }
    BookZoomIndex = 2; // 1.4 - 1.0: the colour page at 2000 x 2500
    ASSERT_TRUE(open(1));
    const int width = view->pageWidth;
    const int height = view->pageHeight;
    ASSERT_GT(width, 3 * 580) << "a third of it is wider than the view";
    ASSERT_GT(height, 2400);
    // The view's rectangle on the zoomed page (ddjvu's segments count
    // from the bottom left, as DjVu pages do).
    auto segment = [&] {
        const int originX =
            static_cast<int>(view->centreX / view->zoomDivisor) - view->viewWidth / 2;
        const int originY = static_cast<int>(view->centreY / view->zoomDivisor) -
                            view->viewHeight / 2 + view->edgeShift;
        return QStringLiteral("580x800+%1+%2").arg(originX).arg(originY);
    };
    auto check = [&](const char *step) {
        const QImage expected = ddjvuPage(1, width, height, segment());
        ASSERT_FALSE(expected.isNull()) << step;
        EXPECT_LE(pagedoc::meanDifference(*view->djvuImage, 0, 0, expected), 2.0) << step;
    };
    // The top of a tall page first (to the pixel the halving rounds off).
    const int top = static_cast<int>(view->centreY / view->zoomDivisor) + 400 + view->edgeShift;
    EXPECT_GE(top, height - 1);
    EXPECT_LE(top, height);
    check("opened");
    view->panDown();
    EXPECT_EQ(view->offsetY, 800) << "a vertical step is capped at 800";
    check("down");
    // A third of this page is wider than the view: the whole view is new.
    view->panRight();
    EXPECT_EQ(view->offsetX, (width - 580) / 2 + width / 3);
    check("right");
    view->panUp();
    check("up");
    view->panLeft();
    check("left");
}

TEST_F(PdfDjvuViewDjvuTest, ScrollsRoundOddStepsAwayFromZero) {
    ASSERT_TRUE(open(1));
    struct Case {
        int dx, dy, evenX, evenY;
    };
    const Case cases[] = {
        {0, -267, 0, -268}, {0, 267, 0, 268}, {-3, 0, -4, 0}, {5, 0, 6, 0}, {0, 0, 0, 0}};
    for (const Case &c : cases) {
        const int x = view->centreX;
        const int y = view->centreY;
        view->scrollDjvuView(c.dx, c.dy);
        EXPECT_EQ(view->centreX, x - static_cast<int>(c.evenX * view->zoomDivisor)) << c.dx;
        EXPECT_EQ(view->centreY, y + static_cast<int>(c.evenY * view->zoomDivisor)) << c.dy;
    }
}

TEST_F(PdfDjvuViewDjvuTest, TwoRotationsTurnTheCentreAroundThePage) {
    if (!pagedoc::hasTool("ddjvu")) {
        GTEST_SKIP() << "djvulibre-bin is missing";
    }
    ASSERT_TRUE(open(2)); // bitonal, 1000 x 1400
    view->scrollDjvuView(40, -60);
    const int x = view->centreX;
    const int y = view->centreY;
    view->toggleRotation();
    EXPECT_EQ(view->rotation, 1);
    EXPECT_EQ(LandscapeFlag, 1);
    EXPECT_EQ(ddjvu_page_get_width(view->djvuPage), 1400) << "turned a quarter";
    EXPECT_EQ(view->centreX, 1400 - y);
    EXPECT_EQ(view->centreY, x);
    // The turned view is DjVuLibre's page turned a quarter to the left.
    const int unturnedWidth = static_cast<int>(1000 / view->zoomDivisor);
    const int unturnedHeight = static_cast<int>(1400 / view->zoomDivisor);
    const QImage page = ddjvuPage(2, unturnedWidth, unturnedHeight);
    ASSERT_FALSE(page.isNull());
    const QImage turned = page.transformed(QTransform().rotate(270));
    ASSERT_EQ(turned.width(), view->pageWidth);
    const int originX = static_cast<int>(view->centreX / view->zoomDivisor) - 290 - view->edgeShift;
    const int originY = static_cast<int>(view->centreY / view->zoomDivisor) - 400;
    EXPECT_LE(pagedoc::meanDifferenceOverlap(*view->djvuImage, turned, -originX,
                                             originY + 800 - turned.height()),
              2.0);
    view->toggleRotation();
    EXPECT_EQ(view->rotation, 0);
    EXPECT_EQ(LandscapeFlag, 0);
    EXPECT_EQ(view->centreX, 1000 - x);
    EXPECT_EQ(view->centreY, 1400 - y);
}

TEST_F(PdfDjvuViewDjvuTest, DamagedBooksAndBadPagesFailWithoutHarm) {
    EXPECT_FALSE(open(1, pagedoc::fixture("cut.djvu")));
    EXPECT_FALSE(open(1, pagedoc::fixture("missing.djvu")));
    EXPECT_FALSE(open(1, pagedoc::fixture("sizes.pdf")));
    ASSERT_TRUE(open(2));
    const QImage before = view->djvuImage->copy();
    DjvuPaintRequest = 0;
    for (int page : {0, 5, -3}) {
        view->goToPage(page);
        EXPECT_EQ(DjvuPaintRequest, 0) << page;
    }
    EXPECT_EQ(*view->djvuImage, before) << "a failed move keeps the picture";
}

TEST_F(PdfDjvuViewDjvuTest, ANonAsciiFileNameOpens) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QString::fromUtf8("B\xc3\xbc"
                                                        "cher \xc3\xa9t\xc3\xa9.djvu"));
    ASSERT_TRUE(QFile::copy(pagedoc::fixture("book.djvu"), name));
    EXPECT_TRUE(open(3, name));
    EXPECT_EQ(view->pageWidth, 580);
}

TEST_F(PdfDjvuViewDjvuTest, TheViewFreesItsDocumentWhateverKindIsRecorded) {
    ASSERT_TRUE(open(1));
    // The reading window may have moved on to another kind: the leak check
    // of the test run sees whatever the view kept.
    OpenEbookType = 0;
    view.reset();
    OpenEbookType = 2;
    PageViewReady = 0;
    view.reset(new Pdf_Djvu_View());
    OpenEbookType = 1;
    ASSERT_TRUE(open(2));
    OpenEbookType = 2;
    view.reset();
}

} // namespace
