/*
 * Checks a paint context that wraps another one and flips horizontal positions, by recording what
 * reaches the wrapped surface. A point x arrives as width - 1 - x; a string, image or pixmap,
 * placed by its left edge, also has its own width subtracted, while y stays as it is. Each test
 * draws through the mirror and compares the surface's log of call strings with literal ones.
 * Measuring calls are not logged, so they can be checked by their return values and by the log
 * staying empty.
 */
#include <gtest/gtest.h>

#include <QPixmap>
#include <string>
#include <vector>

#include "../../core/view/SizedImage.h"
#include "../GuiTestSupport.h"
#include "KXImageData.h"
#include "KXMirroredPaintContext.h"

namespace {

// A surface of a fixed size that writes down every call it gets. Strings
// measure 10 pixels a byte, 20 when right to left, so that the measure used
// can be told apart.
class RecordingPaintContext : public KXPaintContext {
public:
    // The size is given by each test, and 600 makes the arithmetic easy to follow: the last column
    // is 599, so 0 and 599 trade places.
    RecordingPaintContext(int width, int height) : myWidth(width), myHeight(height) {}

    void clear(KXColor color) override { log("clear(" + colour(color) + ")"); }
    void setFont(const std::string &family, int size, bool bold, bool italic) override {
        log("setFont(" + family + "," + std::to_string(size) + "," + std::to_string(bold) + "," +
            std::to_string(italic) + ")");
    }
    void setColor(KXColor color, int lineStyle) override {
        log("setColor(" + colour(color) + "," + std::to_string(lineStyle) + ")");
    }
    void setFillColor(KXColor color, int fillStyle) override {
        // Remembered because fillRectangle receives no colour; the log line of a fill appends the
        // one in force.
        myFill = color;
        log("setFillColor(" + colour(color) + "," + std::to_string(fillStyle) + ")");
    }
    int width() const override { return myWidth; }
    int height() const override { return myHeight; }
    int stringWidth(const char *, int length, bool rtl) const override {
        // The two directions differ so that a mirror measuring with the wrong flag lands at a
        // visibly different x.
        return length * (rtl ? 20 : 10);
    }
    // Differs from both widths above: four bytes give 28 here against 40 or 80, which reveals
    // which measure the mirror asked for.
    int metricsStringWidth(const char *, int length, bool) const override { return length * 7; }
    int spaceWidth() const override { return 6; }
    int stringHeight() const override { return 24; }
    int descent() const override { return 5; }
    void drawString(int x, int y, const char *text, int length, bool rtl) override {
        log("drawString(" + std::to_string(x) + "," + std::to_string(y) + "," +
            std::string(text, length) + "," + std::to_string(rtl) + ")");
    }
    void drawImage(int x, int y, const KXImageData &image) override {
        // Logs the image's width rather than its contents, enough to show that the image itself
        // was handed on.
        log("drawImage(" + std::to_string(x) + "," + std::to_string(y) + "," +
            std::to_string(image.width()) + ")");
    }
    void drawScaledImage(int x, int y, const KXImageData &, int boxWidth, int boxHeight,
                         int scalingType) override {
        // Logs the box as received, so a mirror passing on the fitted size instead would be
        // noticed.
        log("drawScaledImage(" + std::to_string(x) + "," + std::to_string(y) + "," +
            std::to_string(boxWidth) + "," + std::to_string(boxHeight) + "," +
            std::to_string(scalingType) + ")");
    }
    void drawPixmap(int x, int y, const QPixmap &pixmap) override {
        log("drawPixmap(" + std::to_string(x) + "," + std::to_string(y) + "," +
            std::to_string(pixmap.width()) + ")");
    }
    void drawLine(int x0, int y0, int x1, int y1) override {
        log("drawLine" + box(x0, y0, x1, y1));
    }
    void fillRectangle(int x0, int y0, int x1, int y1) override {
        log("fillRectangle" + box(x0, y0, x1, y1) + colour(myFill));
    }
    void clearRectangle(int x0, int y0, int x1, int y1) override {
        log("clearRectangle" + box(x0, y0, x1, y1));
    }
    void drawFilledCircle(int x, int y, int r) override {
        log("drawFilledCircle(" + std::to_string(x) + "," + std::to_string(y) + "," +
            std::to_string(r) + ")");
    }
    std::string realFontFamilyName(const std::string &family) const override {
        // One name is translated and others are returned unchanged, so both outcomes can be seen
        // through the mirror.
        return family == "Serif" ? "Droid Serif" : family;
    }

    std::vector<std::string> calls;
    // Counts how often the family list is requested, to show whether it is kept between calls.
    int fillRequests = 0;
    // Public so that a test can resize the surface while a mirror is wrapped around it.
    int myWidth;
    int myHeight;

protected:
    void fillFamiliesList(std::vector<std::string> &families) const override {
        // The overridden method is const but has to count. The cast is well defined as long as the
        // context object itself is not declared const, as in these tests.
        ++const_cast<RecordingPaintContext *>(this)->fillRequests;
        families = {"Droid Sans", "Droid Serif"};
    }

private:
    void log(const std::string &call) { calls.push_back(call); }
    static std::string colour(KXColor c) {
        return "#" + std::to_string(c.red) + "." + std::to_string(c.green) + "." +
               std::to_string(c.blue);
    }
    static std::string box(int x0, int y0, int x1, int y1) {
        return "(" + std::to_string(x0) + "," + std::to_string(y0) + "," + std::to_string(x1) +
               "," + std::to_string(y1) + ")";
    }

    // Until a fill colour is set this is the default colour, which the tests expect to be logged
    // as #0.0.0.
    KXColor myFill;
};

} // namespace

// Each case makes one drawing or setting call on the mirror and names the one call the surface
// must receive. The surface and its fill colour are shared by all cases and only the log is
// cleared between them, so a case setting another fill colour ahead of "fill" would change that
// result.
TEST(KXMirroredPaintContextTest, DrawingIsMirroredAboutTheSurfaceWidth) {
    RecordingPaintContext surface(600, 800);
    KXMirroredPaintContext mirrored(surface);
    const SizedImage image(40, 30);
    // Tall and narrow, so that fitting it into a square box gives a width unlike both its own and
    // the box's.
    const SizedImage tall(50, 200);

    struct Case {
        const char *what;
        // A plain function pointer takes only lambdas without captures, which is why the images
        // come in as parameters.
        void (*draw)(KXPaintContext &, const KXImageData &, const KXImageData &);
        std::string expected;
    };
    const Case cases[] = {
        // A run 100 pixels wide at the left edge ends at the right edge.
        {"string at 0",
         [](KXPaintContext &c, const KXImageData &, const KXImageData &) {
             // Ten bytes measure 100 pixels, so x becomes 600 - 1 - 0 - 100 = 499.
             c.drawString(0, 30, "abcdefghij", 10, false);
         },
         "drawString(499,30,abcdefghij,0)"},
        {"string at 499",
         [](KXPaintContext &c, const KXImageData &, const KXImageData &) {
             // The inverse of the case above: 599 - 499 - 100 = 0, so mirroring twice gives back
             // the first position.
             c.drawString(499, 30, "abcdefghij", 10, false);
         },
         "drawString(0,30,abcdefghij,0)"},
        // Measured with the flag it is drawn with: 3 bytes right to left are 60.
        {"rtl string",
         [](KXPaintContext &c, const KXImageData &, const KXImageData &) {
             // 599 - 10 - 60 = 529; the left-to-right measure of 30 would have given 559.
             c.drawString(10, 5, "xyz", 3, true);
         },
         "drawString(529,5,xyz,1)"},
        {"image",
         [](KXPaintContext &c, const KXImageData &i, const KXImageData &) {
             // 599 - 100 - 40 = 459, using the image's own width.
             c.drawImage(100, 70, i);
         },
         "drawImage(459,70,40)"},
        // 50 x 200 fitted into 100 x 100 is 25 wide; the box is handed on.
        {"scaled image",
         [](KXPaintContext &c, const KXImageData &, const KXImageData &t) {
             // 599 - 0 - 25 = 574. Subtracting the box width instead would give 499 and shift the
             // picture away from its mirrored place.
             c.drawScaledImage(0, 300, t, 100, 100, KXPaintContext::SCALE_FIT_TO_BOX);
         },
         "drawScaledImage(574,300,100,100,0)"},
        {"line across",
         [](KXPaintContext &c, const KXImageData &, const KXImageData &) {
             // Both ends are mirrored as points, with no width subtracted, so the line now runs
             // from right to left.
             c.drawLine(0, 10, 599, 10);
         },
         "drawLine(599,10,0,10)"},
        // Corners keep their order; the surface sorts them itself.
        {"fill",
         [](KXPaintContext &c, const KXImageData &, const KXImageData &) {
             // 10 becomes 589 and 30 becomes 569, which leaves the first corner to the right of
             // the second.
             c.fillRectangle(10, 20, 30, 40);
         },
         "fillRectangle(589,20,569,40)#0.0.0"},
        {"clear",
         [](KXPaintContext &c, const KXImageData &, const KXImageData &) {
             c.clearRectangle(10, 20, 30, 40);
         },
         "clearRectangle(589,20,569,40)"},
        {"circle",
         [](KXPaintContext &c, const KXImageData &, const KXImageData &) {
             // The centre moves like a point and the radius is unchanged, because a circle is
             // symmetric about its centre.
             c.drawFilledCircle(0, 50, 5);
         },
         "drawFilledCircle(599,50,5)"},
        // Settings carry no coordinates and pass unchanged.
        {"clear all",
         [](KXPaintContext &c, const KXImageData &, const KXImageData &) {
             c.clear(KXColor(255, 255, 255));
         },
         "clear(#255.255.255)"},
        {"font",
         [](KXPaintContext &c, const KXImageData &, const KXImageData &) {
             c.setFont("Serif", 24, true, false);
         },
         "setFont(Serif,24,1,0)"},
        {"colour",
         [](KXPaintContext &c, const KXImageData &, const KXImageData &) {
             c.setColor(KXColor(1, 2, 3), 1);
         },
         "setColor(#1.2.3,1)"},
        {"fill colour",
         [](KXPaintContext &c, const KXImageData &, const KXImageData &) {
             c.setFillColor(KXColor(0, 0, 0), 0);
         },
         "setFillColor(#0.0.0,0)"},
    };
    for (const Case &c : cases) {
        surface.calls.clear();
        c.draw(mirrored, image, tall);
        // An assertion, not an expectation, because the next line reads the first entry and must
        // not run on an empty log. Measuring done by the mirror leaves no entry and does not
        // disturb the count.
        ASSERT_EQ(surface.calls.size(), 1u) << c.what;
        EXPECT_EQ(surface.calls[0], c.expected) << c.what;
    }
}

TEST(KXMirroredPaintContextTest, SurfaceWidthIsAskedOnEveryCall) {
    RecordingPaintContext surface(600, 800);
    KXMirroredPaintContext mirrored(surface);
    mirrored.drawFilledCircle(0, 50, 5);
    // Changes the width behind the mirror's back. A width stored at construction would still give
    // 599 for the second circle, not 299, and 499 for the string, not 199.
    surface.myWidth = 300;
    mirrored.drawFilledCircle(0, 50, 5);
    mirrored.drawString(0, 30, "abcdefghij", 10, false);
    const std::vector<std::string> expected = {"drawFilledCircle(599,50,5)",
                                               "drawFilledCircle(299,50,5)",
                                               "drawString(199,30,abcdefghij,0)"};
    EXPECT_EQ(surface.calls, expected);
}

TEST(KXMirroredPaintContextTest, MeasuringPassesThrough) {
    RecordingPaintContext surface(600, 800);
    KXMirroredPaintContext mirrored(surface);
    EXPECT_EQ(mirrored.width(), 600);
    EXPECT_EQ(mirrored.height(), 800);
    EXPECT_EQ(mirrored.stringWidth("abcd", 4, false), 40);
    EXPECT_EQ(mirrored.stringWidth("abcd", 4, true), 80);
    // Answered by the surface's own measure, not its toolkit-only one, so
    // that text is measured as it is drawn.
    EXPECT_EQ(mirrored.metricsStringWidth("abcd", 4, false), 40);
    EXPECT_EQ(mirrored.metricsStringWidth("abcd", 4, true), 80);
    EXPECT_EQ(mirrored.spaceWidth(), 6);
    EXPECT_EQ(mirrored.stringHeight(), 24);
    EXPECT_EQ(mirrored.descent(), 5);
    EXPECT_EQ(mirrored.realFontFamilyName("Serif"), "Droid Serif");
    EXPECT_EQ(mirrored.realFontFamilyName("Sans"), "Sans");
    const std::vector<std::string> families = {"Droid Sans", "Droid Serif"};
    EXPECT_EQ(mirrored.fontFamilies(), families);
    // Asked twice on purpose: the result must be the same, while the surface has filled its list
    // just once.
    EXPECT_EQ(mirrored.fontFamilies(), families);
    EXPECT_EQ(surface.fillRequests, 1);
    // Neither measuring nor name lookup may cause a drawing or setting call on the surface.
    EXPECT_TRUE(surface.calls.empty());
}

TEST(KXMirroredPaintContextTest, ClearingStaysClearingWhateverTheFillColour) {
    RecordingPaintContext surface(600, 800);
    KXMirroredPaintContext mirrored(surface);
    // Black makes the difference matter: clearing carried out as a fill would paint in this
    // colour.
    mirrored.setFillColor(KXColor(0, 0, 0), KXPaintContext::HALF_FILL);
    // Has to arrive as clearRectangle with its x corners swapped, 0 to 599 and 599 to 0. The fill
    // after it still carries the black set before, so clearing has not altered the fill colour.
    mirrored.clearRectangle(0, 0, 599, 799);
    mirrored.fillRectangle(0, 0, 9, 9);
    const std::vector<std::string> expected = {"setFillColor(#0.0.0,1)",
                                               "clearRectangle(599,0,0,799)",
                                               "fillRectangle(599,0,590,9)#0.0.0"};
    EXPECT_EQ(surface.calls, expected);
}

TEST(KXMirroredPaintContextTest, PixmapsAreMirroredByTheirWidth) {
    // Has to come before the pixmap is made, because QPixmap needs a running GUI application.
    ensureGuiApplication();
    RecordingPaintContext surface(600, 800);
    KXMirroredPaintContext mirrored(surface);
    // The contents are never painted or looked at; the width of 16 is what the mirror uses.
    const QPixmap icon(16, 12);
    mirrored.drawPixmap(4, 780, icon);
    // 599 - 583 - 16 = 0 puts the icon at the left edge, whereas the call before it gives 599 - 4
    // - 16 = 579.
    mirrored.drawPixmap(583, 780, icon);
    const std::vector<std::string> expected = {"drawPixmap(579,780,16)", "drawPixmap(0,780,16)"};
    EXPECT_EQ(surface.calls, expected);
}

TEST(KXMirroredPaintContextTest, WrappedSurfaceOutlivesTheMirror) {
    RecordingPaintContext surface(600, 800);
    {
        KXMirroredPaintContext mirrored(surface);
        mirrored.drawLine(0, 0, 0, 0);
    }
    // Drawn directly after the mirror is gone, so the coordinates arrive unflipped. The mirror
    // refers to the surface without owning it, and destroying the mirror must leave the surface
    // usable and add nothing to its log.
    surface.drawLine(1, 1, 1, 1);
    const std::vector<std::string> expected = {"drawLine(599,0,599,0)", "drawLine(1,1,1,1)"};
    EXPECT_EQ(surface.calls, expected);
}
