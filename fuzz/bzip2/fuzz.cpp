// Arbitrary bytes as a bzip2 file: read in pieces, skipped, seeked back and
// re-read. The last input byte picks the read size.
#include "../zip/ArchiveFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string path = archivefuzz::writeInput("input.txt.bz2", data, size);
    archivefuzz::readPath(path, archivefuzz::chunkFor(data, size));
    return 0;
}
