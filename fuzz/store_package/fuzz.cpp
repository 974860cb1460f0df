// Store packages: every member walked and decoded from untrusted bytes.
#include "StorePackageReader.h"

#include <cstddef>
#include <cstdint>

// Walks at most 64 members by index, reading the magic, header and blocks of each in that order,
// and ends at the first step that fails, so members after a damaged one are not reached.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    StorePackageReader reader(reinterpret_cast<const char *>(data), size);
    for (int k = 0; k < 64; ++k) {
        if (reader.readMagic(k) != StorePackageReader::Magic::Member) {
            break;
        }
        StorePackageHeader header;
        if (!reader.readHeader(k, header)) {
            break;
        }
        // The sum starts again for each member.
        size_t total = 0;
        const auto blocks =
            reader.readBlocks(header, true, [&total](const unsigned char *, size_t n) {
                total += n;
                return true;
            });
        if (blocks != StorePackageReader::Blocks::Done) {
            break;
        }
    }
    return 0;
}
