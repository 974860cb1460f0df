/*
 * Checks a buffered view laid over a shared base stream: several views can read the same base, and
 * each has to find its own place again after another one moved it. The tests compare what the
 * views deliver with the source text, count the reads that reach the base, and probe the limits at
 * both ends. The base is held by a shared pointer, while a raw pointer to the same object lets a
 * test look inside it.
 */
#include <gtest/gtest.h>

#include "CompressionTestSupport.h"
#include "KXBufferedInputStream.h"
#include "KXMemoryInputStream.h"

using namespace compressiontest;

namespace {

TEST(KXBufferedInputStreamTest, ViewsOfOneStreamKeepTheirOwnPositions) {
    const std::string data = sampleText(10000);
    KXMemoryInputStream *memory = new KXMemoryInputStream(data);
    const KXSharedPtr<KXInputStream> base(memory);
    KXBufferedInputStream first(base, 64);
    KXBufferedInputStream second(base, 64);
    ASSERT_TRUE(first.open());
    ASSERT_TRUE(second.open());
    char buffer[300];
    std::string fromFirst;
    std::string fromSecond;
    // Interleaved reads of odd sizes, across block edges.
    for (std::size_t size : {1, 63, 64, 65, 7, 200, 3}) {
        // The sizes are chosen around the block size of 64: 1 and 63 end exactly on the first
        // edge, 64 on the second at 128, and 65 stops at 193, one byte past the third.
        ASSERT_EQ(first.read(buffer, size), size);
        fromFirst.append(buffer, size);
        second.seek(5000, true);
        ASSERT_EQ(second.read(buffer, size), size);
        fromSecond.append(buffer, size);
    }
    EXPECT_EQ(fromFirst, data.substr(0, fromFirst.size()));
    EXPECT_EQ(first.offset(), fromFirst.size());
    EXPECT_EQ(second.offset(), 5003u);
    EXPECT_EQ(fromSecond.substr(fromSecond.size() - 3), data.substr(5000, 3));
    EXPECT_EQ(first.openedSize(), data.size());
}

TEST(KXBufferedInputStreamTest, SmallReadsAndShortMovesCostOneBaseRead) {
    const std::string data = sampleText(4000);
    KXMemoryInputStream *memory = new KXMemoryInputStream(data);
    const KXSharedPtr<KXInputStream> base(memory);
    KXBufferedInputStream view(base, 4096);
    ASSERT_TRUE(view.open());
    std::string result;
    char byte;
    while (view.read(&byte, 1) == 1) {
        result += byte;
        // The two moves cancel out and must stay inside the buffered block; dropping the block on
        // a seek would cost a base read per byte.
        view.seek(-1, false);
        view.seek(1, false);
    }
    EXPECT_EQ(result, data);
    // One block, then one read that finds the end.
    EXPECT_LE(memory->reads().size(), 2u);
}

TEST(KXBufferedInputStreamTest, LargeReadsSkipsAndTheEnd) {
    const std::string data = noise(50000);
    const KXSharedPtr<KXInputStream> base(new KXMemoryInputStream(data));
    KXBufferedInputStream view(base, 1000);
    ASSERT_TRUE(view.open());
    std::string big(20000, '\0');
    ASSERT_EQ(view.read(&big[0], big.size()), big.size());
    EXPECT_TRUE(big == data.substr(0, 20000));
    EXPECT_EQ(view.read(nullptr, 500), 500u);
    EXPECT_EQ(view.offset(), 20500u);
    char buffer[10];
    ASSERT_EQ(view.read(buffer, 10), 10u);
    EXPECT_EQ(std::string(buffer, 10), data.substr(20500, 10));
    // The position is 20500 + 10 = 20510, so this lands exactly on 0; the next move would go below
    // and is held at 0.
    view.seek(-20510, false);
    EXPECT_EQ(view.offset(), 0u);
    view.seek(-1, false);
    EXPECT_EQ(view.offset(), 0u);
    view.seek(49995, true);
    EXPECT_EQ(view.read(buffer, 10), 5u);
    EXPECT_EQ(view.read(buffer, 10), 0u);
    view.seek(60000, true);
    EXPECT_EQ(view.read(buffer, 10), 0u);
    // Asks for more than one block at the end, since the small read above may take another path.
    EXPECT_EQ(view.read(&big[0], big.size()), 0u);
}

TEST(KXBufferedInputStreamTest, CloseClosesTheBase) {
    KXMemoryInputStream *memory = new KXMemoryInputStream("data");
    const KXSharedPtr<KXInputStream> base(memory);
    KXBufferedInputStream view(base);
    ASSERT_TRUE(view.open());
    view.close();
    EXPECT_FALSE(memory->isOpen());
    EXPECT_FALSE(view.hasErrors());
    KXBufferedInputStream closed(KXSharedPtr<KXInputStream>(new KXMemoryInputStream("x", false)));
    EXPECT_FALSE(closed.open());
}

} // namespace
