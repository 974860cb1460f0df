#ifndef KXFILECHECKSUM_H
#define KXFILECHECKSUM_H

#include <cstddef>
#include <cstdint>
#include <string>

// Recognises a shipped file by its size and CRC-32, for the data compiled
// into the engine from it: a file on disk with those very bytes says what
// the compiled copy says.
class KXFileChecksum {
public:
    // True when the plain file at path has the size and its bytes the
    // CRC-32 (zlib's) given; false for a file in an archive, one that
    // cannot be read or one that differs.
    static bool matches(const std::string &path, std::size_t size, std::uint32_t crc);
};

#endif // KXFILECHECKSUM_H
