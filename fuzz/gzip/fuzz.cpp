// Arbitrary bytes as a gzip file: read in pieces, skipped, seeked back and
// re-read, then listed and read as a gzip-compressed tar file. The last
// input byte picks the read size.
#include "../zip/ArchiveFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string path = archivefuzz::writeInput("input.txt.gz", data, size);
    archivefuzz::readPath(path, archivefuzz::chunkFor(data, size));
    const std::string tgz = archivefuzz::writeInput("input.tgz", data, size);
    archivefuzz::readArchive(tgz, 4096, 0);
    return 0;
}
