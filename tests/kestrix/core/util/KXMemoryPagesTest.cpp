#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>

#include "KXMemoryPages.h"

namespace {

long minorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// The faults of writing a byte into every page from the given one on.
long faultsWriting(unsigned char *block, std::size_t from, std::size_t pages, std::size_t page) {
    const long before = minorFaults();
    for (std::size_t i = from; i < pages; ++i) {
        block[i * page + 100] = 'y';
    }
    return minorFaults() - before;
}

} // namespace

// Mapped-in pages are written without a fault each, and what was written
// before stays: the text model's blocks are mapped in while rows in them
// already hold text.
TEST(KXMemoryPagesTest, MapsInFreshPagesAndKeepsWrittenOnes) {
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t pages = 256;
    void *mapped =
        mmap(nullptr, pages * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mapped, MAP_FAILED);
    unsigned char *block = static_cast<unsigned char *>(mapped);
    // The first pages hold text already; the range starts and ends inside
    // a page.
    std::memset(block, 'x', 3 * page + 17);
    KXMemoryPages::populate(block + 5, block + pages * page - 3);
    KXMemoryPages::populate(block + 9, block + 9);
    KXMemoryPages::populate(block + page + 1, block + page + 2);
    for (std::size_t i = 0; i < 3 * page + 17; ++i) {
        ASSERT_EQ(block[i], 'x') << i;
    }
    EXPECT_EQ(block[3 * page + 17], 0);
    const long populated = faultsWriting(block, 3, pages, page);

    // The same writing into pages left alone faults on each (a checking
    // build adds its own faults to both).
    void *fresh =
        mmap(nullptr, pages * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(fresh, MAP_FAILED);
    const long alone = faultsWriting(static_cast<unsigned char *>(fresh), 3, pages, page);
    EXPECT_GE(alone, static_cast<long>(pages) - 3);
    EXPECT_LT(populated * 4, alone);
    munmap(fresh, pages * page);
    munmap(mapped, pages * page);
}
