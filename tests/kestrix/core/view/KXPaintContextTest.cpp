#include <gtest/gtest.h>

#include "SizedImage.h"
#include "ViewTestSupport.h"

TEST(KXPaintContextTest, ImageFitting) {
    const int FIT = KXPaintContext::SCALE_FIT_TO_BOX;
    const int KEEP = KXPaintContext::SCALE_KEEP_SIZE;
    struct Case {
        int w, h, boxW, boxH, type;
        int expectedW, expectedH;
    };
    const Case cases[] = {
        // Empty pictures are empty whatever the box.
        {0, 0, 150, 150, FIT, 0, 0},
        {0, 0, 150, 150, KEEP, 0, 0},
        {0, 10, 150, 150, FIT, 0, 0},
        {10, 0, 0, 0, KEEP, 0, 0},
        // Too large: reduced, proportions kept.
        {300, 200, 150, 150, FIT, 150, 100},
        {300, 200, 150, 150, KEEP, 150, 100},
        {200, 300, 150, 150, FIT, 100, 150},
        // Too large on one side only: the box shrinks to the picture first.
        {300, 200, 1000, 100, FIT, 150, 100},
        // Fits: enlarged to the box unless the size is kept.
        {300, 200, 600, 600, FIT, 600, 400},
        {300, 200, 600, 600, KEEP, 300, 200},
        {10, 20, 100, 100, FIT, 50, 100},
        {300, 200, 300, 200, FIT, 300, 200},
        // Rounding: half up, by integer division.
        {3, 2, 2, 2, FIT, 2, 1},
        {1, 3, 2, 2, FIT, 1, 2},
        // Large enough to overflow 32-bit products.
        {4000, 3000, 1000000, 1000000, FIT, 1000000, 750000},
        // A box of no size takes nothing.
        {10, 10, -5, 10, FIT, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " in " << c.boxW << "x" << c.boxH
                                        << " type " << c.type);
        EXPECT_EQ(KXPaintContext::fittedWidth(c.w, c.h, c.boxW, c.boxH, c.type), c.expectedW);
        EXPECT_EQ(KXPaintContext::fittedHeight(c.w, c.h, c.boxW, c.boxH, c.type), c.expectedH);
        const SizedImage image(c.w, c.h);
        EXPECT_EQ(KXPaintContext::imageWidth(image, c.boxW, c.boxH, c.type), c.expectedW);
        EXPECT_EQ(KXPaintContext::imageHeight(image, c.boxW, c.boxH, c.type), c.expectedH);
    }
}

TEST(KXPaintContextTest, FontFamiliesAskTheToolkitOnce) {
    viewtest::NullPaintContext context;
    EXPECT_EQ(context.fontFamilies(), (std::vector<std::string>{"Serif", "Sans"}));
    EXPECT_EQ(context.fontFamilies().size(), 2u);
    EXPECT_EQ(context.familyQueries, 1);

    // A toolkit that answers nothing is asked again next time.
    viewtest::NullPaintContext empty;
    empty.families.clear();
    EXPECT_TRUE(empty.fontFamilies().empty());
    EXPECT_TRUE(empty.fontFamilies().empty());
    EXPECT_EQ(empty.familyQueries, 2);
}
