// Arbitrary bytes as a tar archive: its listing and every regular file read
// in pieces, skipped and re-read; members that are archives or compressed
// files again included. The last input byte picks the read size.
#include "../zip/ArchiveFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string path = archivefuzz::writeInput("input.tar", data, size);
    const std::size_t chunk = archivefuzz::chunkFor(data, size);
    const KXSharedPtr<KXInputStream> archive = KXFile(path).openInputStream();
    archivefuzz::readArchive(path, chunk, 2);
    return 0;
}
