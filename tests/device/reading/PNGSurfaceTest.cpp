/*
 * Checks the kit's pixel surface and its deadline timer without opening a book. The surface tests
 * read the pixel buffer and lookup tables directly, and the grey table they check is a global that
 * surfaces hand out by pointer. The timer test compares deadlines with the system clock, so its
 * bounds leave a second of slack.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "KitPlatform.h"
#include "KitTimer.h"
#include "MasterTimerImpl.h"
#include "PNGSurface.h"
#include "PageViewState.h"

namespace {

TEST(PNGSurfaceTest, LayoutsBytesAndStartingValues) {
    struct Case {
        bool grey, alpha, white;
        int layout, bytes, fill;
    };
    // White changes the starting fill of opaque surfaces only: 128 becomes 255, while a surface
    // with alpha starts at 0 even when white is set.
    const Case cases[] = {
        {false, false, false, 2, 3, 128}, {false, false, true, 2, 3, 255},
        {true, false, false, 0, 1, 128},  {true, true, true, 16, 2, 0},
        {false, true, false, 34, 4, 0},
    };
    for (const Case &c : cases) {
        emh::PNGSurface surface(c.grey, c.alpha, c.white, 7, 3);
        EXPECT_EQ(surface.pixelLayout(), c.layout);
        EXPECT_EQ(emh::PNGSurface::bytesPerPixel(c.layout), c.bytes);
        EXPECT_EQ(surface.stride(), 7 * c.bytes);
        const int size = 7 * 3 * c.bytes;
        EXPECT_EQ(std::count(surface.pixels, surface.pixels + size, c.fill), size) << c.layout;
    }
    // The big-endian codes count their bytes the same way.
    EXPECT_EQ(emh::PNGSurface::bytesPerPixel(1), 3);
    EXPECT_EQ(emh::PNGSurface::bytesPerPixel(17), 4);
}

TEST(PNGSurfaceTest, LockedPixelsAndTables) {
    emh::PNGSurface surface(false, false, false, 580, 800);
    int stride = 0;
    // The rectangle's origin alone moves the pointer: 10 * 3 + 20 * 1740 = 34830 bytes in. The
    // stride stays that of the whole surface, 580 * 3, not of the 30 pixels locked.
    EXPECT_EQ(surface.lockPixels(10, 20, 30, 40, &stride), surface.pixels + 10 * 3 + 20 * 1740);
    EXPECT_EQ(stride, 1740);
    EXPECT_EQ(surface.surfaceQuery(), 0);
    const unsigned char *transfer = surface.transferTable();
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(transfer[i], i);
    }
    EXPECT_EQ(surface.ditherClipTable(), nullptr) << "colour surfaces are not dithered";
    EXPECT_EQ(surface.ditherDepth(), 0);
    emh::PNGSurface grey(true, false, false, 4, 4);
    EXPECT_EQ(grey.ditherDepth(), 3);
    EXPECT_EQ(grey.ditherClipTable(), KitGreyClipTable);
    // Eight grey levels: every entry is one of them, black and white stay.
    kit::makeGrayClipTable(KitGreyClipTable, 3);
    EXPECT_EQ(KitGreyClipTable[0], 0);
    EXPECT_EQ(KitGreyClipTable[255], 255);
    std::set<int> levels;
    for (int i = 0; i < 256; ++i) {
        levels.insert(KitGreyClipTable[i]);
        // Eight levels spread evenly over 0 to 255 lie about 36.4 apart, so the nearest is at most
        // about 18.2 away; 19 allows for rounding.
        EXPECT_LE(std::abs(KitGreyClipTable[i] - i), 19) << i;
        if (i > 0) {
            EXPECT_GE(KitGreyClipTable[i], KitGreyClipTable[i - 1]) << i;
        }
    }
    EXPECT_EQ(levels.size(), 8u);
}

TEST(MasterTimerImplTest, DeadlinesOnTheKitClock) {
    // Read before arming, so the deadline cannot fall below now + 250.
    const int64_t now = QDateTime::currentMSecsSinceEpoch() + 62167219200000LL;
    EXPECT_LE(std::abs(kit::currentTimeMillis() - now), 1000);
    emh::MasterTimerImpl timer;
    timer.arm(250);
    EXPECT_GE(timer.deadline(), now + 250);
    EXPECT_LE(timer.deadline(), now + 1250);
    timer.cancel();
    // A deadline of 0 means nothing is armed, and release after cancel must keep it so.
    EXPECT_EQ(timer.deadline(), 0);
    timer.release();
    EXPECT_EQ(timer.deadline(), 0);
}

} // namespace
