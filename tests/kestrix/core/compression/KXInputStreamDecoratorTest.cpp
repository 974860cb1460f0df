/*
 * Checks the plain decorator, a view with a position of its own on a shared base stream. Before
 * reading, a view has to bring the base back to its own place, since other views may have moved
 * it. Closing a view closes the base for everyone, whereas destroying one merely gives up its
 * reference.
 */
#include <gtest/gtest.h>

#include "KXInputStreamDecorator.h"
#include "KXMemoryInputStream.h"

namespace {

TEST(KXInputStreamDecoratorTest, ViewsOfOneStreamKeepTheirOwnPositions) {
    KXMemoryInputStream *memory = new KXMemoryInputStream("0123456789abcdef");
    const KXSharedPtr<KXInputStream> base(memory);
    KXInputStreamDecorator first(base);
    KXInputStreamDecorator second(base);
    ASSERT_TRUE(first.open());
    char buffer[4] = {};
    ASSERT_EQ(first.read(buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer, 4), "0123");

    // Opened after the first view has read 4 bytes; neither this nor the seek may change where the
    // first one stands.
    ASSERT_TRUE(second.open());
    second.seek(10, true);
    ASSERT_EQ(second.read(buffer, 3), 3u);
    EXPECT_EQ(std::string(buffer, 3), "abc");

    // The first view goes on where it stopped, whatever the base did since.
    ASSERT_EQ(first.read(buffer, 2), 2u);
    EXPECT_EQ(std::string(buffer, 2), "45");
    EXPECT_EQ(first.offset(), 6u);
    EXPECT_EQ(second.offset(), 13u);

    first.seek(-4, false);
    EXPECT_EQ(first.offset(), 2u);
    // A null buffer skips.
    EXPECT_EQ(first.read(nullptr, 3), 3u);
    EXPECT_EQ(first.offset(), 5u);
    EXPECT_EQ(first.openedSize(), 16u);
}

TEST(KXInputStreamDecoratorTest, CloseClosesTheBaseButDestructionDoesNot) {
    KXMemoryInputStream *memory = new KXMemoryInputStream("data");
    const KXSharedPtr<KXInputStream> base(memory);
    {
        KXInputStreamDecorator view(base);
        ASSERT_TRUE(view.open());
    }
    EXPECT_TRUE(memory->isOpen());
    EXPECT_EQ(base.useCount(), 1u);
    // This view was never opened itself, yet its close() reaches the base that the earlier view
    // left open.
    KXInputStreamDecorator view(base);
    view.close();
    EXPECT_FALSE(memory->isOpen());
}

TEST(KXInputStreamDecoratorTest, OpenReportsTheBase) {
    const KXSharedPtr<KXInputStream> base(new KXMemoryInputStream("data", false));
    KXInputStreamDecorator view(base);
    EXPECT_FALSE(view.open());
    // A base that cannot be opened is reported by the result of open() alone and does not count as
    // a stream error.
    EXPECT_FALSE(view.hasErrors());
}

} // namespace
