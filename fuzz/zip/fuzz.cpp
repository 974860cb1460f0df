// Arbitrary bytes as a zip archive: its listing, and every member read in
// pieces, skipped and re-read, members that are archives or compressed
// files again included. The last input byte picks the read size.
#include "ArchiveFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string path = archivefuzz::writeInput("input.zip", data, size);
    const std::size_t chunk = archivefuzz::chunkFor(data, size);
    // Hold the archive's stream, as a reader of a book does, so that every
    // member shares its walk.
    const KXSharedPtr<KXInputStream> archive = KXFile(path).openInputStream();
    archivefuzz::readArchive(path, chunk, 2);
    return 0;
}
