// The scan's event walk over the bytes a wireless interface answers with.
#include "WifiApTable.h"

#include <iwlib.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 1)
        return 0;
    // The first byte picks the layout version (old and new point events)
    // and whether a range is given.
    const int version = 15 + (data[0] & 0x0f);
    iw_range range;
    std::memset(&range, 0, sizeof range);
    range.we_version_compiled = version;
    range.max_qual.qual = 100;
    range.max_qual.level = data[0];
    static WifiApTable table;
    table.clear();
    table.walkEvents(reinterpret_cast<const char *>(data + 1), static_cast<int>(size - 1), version,
                     (data[0] & 0x10) ? &range : nullptr, (data[0] & 0x20) != 0);
    table.walkEvents(reinterpret_cast<const char *>(data + 1), static_cast<int>(size - 1), version,
                     &range, true);
    return 0;
}
