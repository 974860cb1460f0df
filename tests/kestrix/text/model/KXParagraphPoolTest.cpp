#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "KXParagraphPool.h"

// Thousands of objects of mixed sizes lie in the pool's blocks side by
// side, aligned, none over another; memory given back goes to the next
// object of its size only.
TEST(KXParagraphPoolTest, ObjectsNeitherOverlapNorLoseMemoryGivenBack) {
    KXParagraphPool pool;
    struct Object {
        unsigned char *at;
        std::size_t size;
    };
    std::vector<Object> objects;
    const std::size_t sizes[] = {24, 32, 64, 8, KXParagraphPool::MAX_SIZE};
    for (int i = 0; i < 5000; ++i) {
        const std::size_t size = sizes[i % 5];
        auto *at = static_cast<unsigned char *>(pool.allocate(size));
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(at) % KXParagraphPool::UNIT, 0u);
        std::memset(at, i & 0xFF, size);
        objects.push_back({at, size});
    }
    for (std::size_t i = 0; i < objects.size(); ++i) {
        for (std::size_t b = 0; b < objects[i].size; ++b) {
            ASSERT_EQ(objects[i].at[b], i & 0xFF) << i;
        }
    }

    pool.release(objects[7].at, objects[7].size); // a 64-byte object
    void *other = pool.allocate(24);
    EXPECT_NE(other, objects[7].at);
    EXPECT_EQ(pool.allocate(60), objects[7].at);
    EXPECT_NE(pool.allocate(64), objects[7].at);
}

// The object made last, given back, returns to its block: the next object
// of any size starts where it did, and the block fills on without a gap.
TEST(KXParagraphPoolTest, TheLastObjectGivenBackReturnsToItsBlock) {
    KXParagraphPool pool;
    auto *first = static_cast<unsigned char *>(pool.allocate(24));
    void *last = pool.allocate(32);
    ASSERT_EQ(first + 24, last);
    pool.release(last, 32);
    EXPECT_EQ(last, pool.allocate(16));
    EXPECT_EQ(first + 24 + 16, pool.allocate(24));
    // One made before it stays given back to its size.
    pool.release(first, 24);
    EXPECT_EQ(first, pool.allocate(24));
}
