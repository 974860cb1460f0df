#ifndef KXCACHEFILE_H
#define KXCACHEFILE_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// The writing of a file that an engine cache keeps in its folder (in the
// engine's folder beside the books database): a reader never sees half a
// file, and a device without its data folder keeps none.
class KXCacheFile {
public:
    // The whole file into memory aligned for any number; false for anything
    // but a regular file of least to most bytes, read to its end. A link is
    // not followed and a pipe or device not waited on: whatever stands at a
    // cache's name in a folder others can write, opening the book goes on.
    // The memory is mapped with all its pages at once: faulting them in one
    // by one as the file is copied cost more than the copy.
    static bool read(const std::string &path, std::size_t leastBytes, std::uint64_t mostBytes,
                     std::shared_ptr<void> &data, std::size_t &size);
    // Writes the bytes as the file at path, which names a file right in
    // folder, through a temporary beside it renamed over it once whole,
    // without waiting for the medium: whatever stood at the name (a link, a
    // pipe, another file) is replaced, never written through. Makes the
    // folder and the engine's folder it is in, which a device that has not
    // yet written its books database lacks, but nothing above. Both must be
    // real folders, not links to one. False when the folder cannot be made
    // or is not one, or the file not written whole.
    static bool write(const std::string &folder, const std::string &path, const void *bytes,
                      std::size_t size);
};

#endif // KXCACHEFILE_H
