/*
 * Paints a Pdf_Djvu_View into an image and checks single pixels of its status bar, upright and
 * turned, shown and hidden, and the bookmark sign in the top left corner. The tests steer the view
 * through globals such as LandscapeFlag and DecodeTotalPage, so the fixture calls
 * resetPageViewState before and after each test. A test sets its state first and then grabs, since
 * the view reads it while painting. Where the progress fill should end comes from progressLength,
 * which works it out apart from the view.
 */
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPalette>
#include <QPixmap>

#include <memory>

#include "KXTextViewHooks.h"
#include "PageDocTestSupport.h"
#include "Pdf_Djvu_View.h"

namespace {

// Gives the view 9:05 on each run, so the clock's digits and their width do not depend on when the
// test runs.
void pdfDjvuViewPaintClock(int &hour, int &minute) {
    hour = 9;
    minute = 5;
}

// The status bar as the e-paper gets it: grabs of the view with no page
// under the bar (unpainted pixels stay black), read pixel by pixel.
class PdfDjvuViewPaintTest : public testing::Test {
protected:
    void SetUp() override {
        // The reset comes first, as the values set below must outlast it.
        pagedoc::resetPageViewState();
        OpenEbookType = 1;
        savedClock = KXTextViewHooks::installed().currentTime;
        KXTextViewHooks::installed().currentTime = pdfDjvuViewPaintClock;
        view.reset(new Pdf_Djvu_View());
        view->setGeometry(0, 0, 580, 800);
        QPalette palette = view->palette();
        palette.setColor(QPalette::Window, Qt::black);
        view->setPalette(palette);
        // Without auto fill the black window colour would not be laid under the bar, and
        // "unpainted" could not be told from the pixels.
        view->setAutoFillBackground(true);
        DecodeTotalPage = 4;
        view->m_currentPage() = 1;
    }
    void TearDown() override {
        // The view goes before the hook and the state it was set up with are put back.
        view.reset();
        KXTextViewHooks::installed().currentTime = savedClock;
        pagedoc::resetPageViewState();
    }

    QImage grab() {
        // A paint uses up its request, so a second grab without a new one would show no bar.
        DjvuPaintRequest = 1;
        return view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // The progress bar's filled length for the page text shown, portrait
    // (E - 89) or landscape (E + 708).
    static int progressLength(const QString &pageText, int page, int total, bool landscape) {
        const int tw = QFontMetrics(QFont(QStringLiteral("msyh"), 12)).horizontalAdvance(pageText);
        // The page text stands at the right end and shortens the bar. With a text 30 pixels wide,
        // portrait leaves 570 - 30 - 89 = 451 and landscape -57 + 708 = 651.
        const int inner = landscape ? (-27 - tw) + 708 : (570 - tw) - 89;
        // Multiplied before dividing, and cut rather than rounded: 451 pixels on page 3 of 4 give
        // 1353 / 4 = 338.
        return static_cast<int>(static_cast<long long>(inner) * page / total);
    }

    std::unique_ptr<Pdf_Djvu_View> view;
    void (*savedClock)(int &, int &) = nullptr;
};

const QRgb pdfDjvuViewPaintGrey = qRgb(128, 128, 128);
const QRgb pdfDjvuViewPaintWhite = qRgb(255, 255, 255);
const QRgb pdfDjvuViewPaintBlack = qRgb(0, 0, 0);

TEST_F(PdfDjvuViewPaintTest, PortraitBarShowsPageProgressAndFrame) {
    struct Case {
        int page;
        const char *text;
        int progressPage;
    };
    // Page 65530 is expected to show as "..." and to fill the bar as page 1 does.
    const Case cases[] = {{1, "1/4", 1}, {3, "3/4", 3}, {65530, ".../4", 1}};
    for (const Case &c : cases) {
        view->m_currentPage() = c.page;
        const QImage image = grab();
        const int length = progressLength(QLatin1String(c.text), c.progressPage, 4, false);
        EXPECT_EQ(image.pixel(300, 798), pdfDjvuViewPaintWhite) << c.text;
        EXPECT_EQ(image.pixel(300, 780), pdfDjvuViewPaintBlack)
            << c.text << ": the strip starts at 784";
        EXPECT_NE(image.pixel(250, 788), pdfDjvuViewPaintWhite) << c.text << ": frame line";
        EXPECT_EQ(image.pixel(89, 790), pdfDjvuViewPaintGrey) << c.text;
        // The fill includes its end pixel: a length of 112 is grey from 89 to 201 and white from
        // 202.
        EXPECT_EQ(image.pixel(89 + length, 790), pdfDjvuViewPaintGrey) << c.text;
        EXPECT_EQ(image.pixel(89 + length + 1, 790), pdfDjvuViewPaintWhite) << c.text;
        EXPECT_EQ(DjvuPaintRequest, 0) << "a paint consumes its request";
    }
}

TEST_F(PdfDjvuViewPaintTest, ZeroPagesDrawNoProgressAndPageZeroBecomesOne) {
    DecodeTotalPage = 0;
    view->m_currentPage() = 0;
    const QImage image = grab();
    // The paint itself writes the corrected page back into the view.
    EXPECT_EQ(view->m_currentPage(), 1);
    // Inside the bar's frame, clear of the clock before it: at this test's
    // resolution the clock's last digit reaches the frame's first column.
    EXPECT_EQ(image.pixel(95, 790), pdfDjvuViewPaintWhite);
    EXPECT_EQ(image.pixel(300, 790), pdfDjvuViewPaintWhite);
}

TEST_F(PdfDjvuViewPaintTest, TheBookmarkSignShowsOnABookmarkedPage) {
    const QImage plain = grab();
    bookmarkCount = 2;
    // The current page 1 stands second in the list, so a look at the first entry alone would miss
    // it.
    bookmarkParagraphs[0] = 7;
    bookmarkParagraphs[1] = 1;
    const QImage marked = grab();
    EXPECT_NE(marked.copy(0, 0, 36, 36), plain.copy(0, 0, 36, 36));
    EXPECT_EQ(marked.copy(0, 40, 580, 700), plain.copy(0, 40, 580, 700));
    view->m_currentPage() = 2;
    // Only the corner is compared, as the page text in the bar differs between pages 1 and 2.
    EXPECT_EQ(grab().copy(0, 0, 36, 36), plain.copy(0, 0, 36, 36));
}

TEST_F(PdfDjvuViewPaintTest, LandscapeBarRunsAlongTheRightEdge) {
    LandscapeFlag = 1;
    view->m_currentPage() = 2;
    const QImage image = grab();
    const int length = progressLength(QStringLiteral("2/4"), 2, 4, true);
    // The turned pixel (x, y) lands at (y, -x - 1).
    EXPECT_EQ(image.pixel(575, 400), pdfDjvuViewPaintWhite);
    EXPECT_EQ(image.pixel(555, 400), pdfDjvuViewPaintBlack);
    EXPECT_NE(image.pixel(566, 300), pdfDjvuViewPaintWhite) << "frame line";
    // In turned coordinates the bar starts at x = -708, which lands at y = 707; the fill therefore
    // grows upwards, towards smaller y.
    EXPECT_EQ(image.pixel(568, 707), pdfDjvuViewPaintGrey);
    EXPECT_EQ(image.pixel(568, 707 - length), pdfDjvuViewPaintGrey);
    EXPECT_EQ(image.pixel(568, 707 - length - 1), pdfDjvuViewPaintWhite);
    EXPECT_EQ(image.pixel(300, 798), pdfDjvuViewPaintBlack) << "no bar at the foot";
}

TEST_F(PdfDjvuViewPaintTest, HiddenBarBlanksOnlyTheReflowStrip) {
    struct Case {
        int landscape, reflow;
    };
    const Case cases[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    for (const Case &c : cases) {
        LandscapeFlag = static_cast<uint8_t>(c.landscape);
        PdfreflowFlag = static_cast<uint8_t>(c.reflow);
        DisplayOptionToggle = 1;
        const QImage image = grab();
        const QRgb strip = c.reflow == 1 ? pdfDjvuViewPaintWhite : pdfDjvuViewPaintBlack;
        if (c.landscape == 0) {
            EXPECT_EQ(image.pixel(89, 790), strip) << c.landscape << c.reflow;
            // Row 766 lies above the visible bar's strip, which starts at 784: the area blanked
            // for reflow is the taller one.
            EXPECT_EQ(image.pixel(300, 766), strip) << c.landscape << c.reflow;
            EXPECT_EQ(image.pixel(250, 788), strip) << "no frame";
        } else {
            EXPECT_EQ(image.pixel(568, 707), strip) << c.landscape << c.reflow;
            EXPECT_EQ(image.pixel(562, 300), strip) << c.landscape << c.reflow;
        }
    }
}

TEST_F(PdfDjvuViewPaintTest, APaintWithoutRequestDrawsNothing) {
    DjvuPaintRequest = 0;
    KitPaintRequest = 0;
    // Grabs directly, because the fixture's grab() would set the request this test needs to be 0.
    const QImage image = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(image.pixel(300, 798), pdfDjvuViewPaintBlack);
    EXPECT_EQ(image.pixel(89, 790), pdfDjvuViewPaintBlack);
}

} // namespace
