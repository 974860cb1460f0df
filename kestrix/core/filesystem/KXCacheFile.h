#ifndef KXCACHEFILE_H
#define KXCACHEFILE_H

#include <cstddef>
#include <string>

// The writing of a file that an engine cache keeps in its folder (in the
// engine's folder beside the books database): a reader never sees half a
// file, and a device without its data folder keeps none.
class KXCacheFile {
public:
    // Writes the bytes as the file at path, in folder, through a temporary
    // beside it renamed over it once whole. Makes the folder and the
    // engine's folder it is in, which a device that has not yet written its
    // books database lacks, but nothing above. False when the folder cannot
    // be made or the file cannot be opened.
    static bool write(const std::string &folder, const std::string &path, const void *bytes,
                      std::size_t size);
};

#endif // KXCACHEFILE_H
