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
    // Writes the bytes as the file at path, in folder, through a temporary
    // beside it renamed over it once whole, without waiting for the medium. Makes the folder and
    // the engine's folder it is in, which a device that has not yet written its books database
    // lacks, but nothing above. False when the folder cannot be made or the file not written whole.
    // The whole file into memory aligned for any number; false for anything
    // but a regular file of least to most bytes, read to its end. The memory
    // is mapped with all its pages at once: faulting them in one by one as
    // the file is copied cost more than the copy.
    static bool read(const std::string &path, std::size_t leastBytes, std::uint64_t mostBytes,
                     std::shared_ptr<void> &data, std::size_t &size);
    static bool write(const std::string &folder, const std::string &path, const void *bytes,
                      std::size_t size);
};

#endif // KXCACHEFILE_H
