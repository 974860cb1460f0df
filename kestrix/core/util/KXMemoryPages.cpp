/*
 * Asks the kernel to map in the whole pages between two addresses, the start rounded up and the
 * end down: with 4096-byte pages, 5000 to 13000 gives 8192 to 12288.
 */
#include "KXMemoryPages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

void KXMemoryPages::populate(const void *from, const void *to) {
#ifdef MADV_POPULATE_WRITE
    static const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t start = (reinterpret_cast<std::uintptr_t>(from) + page - 1) / page * page;
    const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(to) / page * page;
    if (end > start) {
        // Failing (an older system) leaves the pages to fault in.
        madvise(reinterpret_cast<void *>(start), end - start, MADV_POPULATE_WRITE);
    }
#else
    (void)from;
    (void)to;
#endif
}
