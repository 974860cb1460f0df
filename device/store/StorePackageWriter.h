#ifndef STOREPACKAGEWRITER_H
#define STOREPACKAGEWRITER_H

#include <cstdint>
#include <string>

// Writes one lzop member in the unpacker's own writer form: blocks of
// 256 KiB compressed with LZO1X (stored when that does not shrink them),
// Adler-32 or CRC-32 data checksums, an optional filter. Used by
// tools/storepack and to make package fixtures.
class StorePackageWriter {
public:
    struct Options {
        int level = 3;       // 1 to 9
        uint32_t filter = 0; // 0 to 16
        bool crc32 = false;
        uint32_t mode = 0100644;
        int64_t mtime = 0;
    };

    // The member (magic, header, blocks, end marker); empty when the
    // options are out of range or the library fails.
    static std::string member(const std::string &name, const std::string &data,
                              const Options &options);
};

#endif // STOREPACKAGEWRITER_H
