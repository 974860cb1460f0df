#ifndef STOREPACKAGEWRITER_H
#define STOREPACKAGEWRITER_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Writes lzop members in the unpacker's own writer form: blocks of
// 256 KiB compressed with LZO1X (stored when that does not shrink them),
// Adler-32 or CRC-32 data checksums, an optional filter. A member is
// written a block at a time (begin, add, end), so that a file of any size
// is packed in the same little memory. Used by tools/storepack and to make
// package fixtures.
class StorePackageWriter {
public:
    struct Options {
        int level = 3;       // 1 to 9
        uint32_t filter = 0; // 0 to 16
        bool crc32 = false;
        uint32_t mode = 0100644;
        int64_t mtime = 0;
    };

    explicit StorePackageWriter(const Options &options);

    // Appends the magic and the member's header to out; false when the
    // options or the name are out of range or the library fails.
    bool begin(const std::string &name, std::string &out);
    // Appends one block of at most MaxBlockSize bytes; false when the
    // block is too long or the compressor fails.
    bool add(const unsigned char *bytes, size_t length, std::string &out);
    // Appends the end marker.
    static void end(std::string &out);

    // The whole member (magic, header, blocks, end marker); empty when the
    // options are out of range or the library fails.
    static std::string member(const std::string &name, const std::string &data,
                              const Options &options);

private:
    Options options;
    int method = 0;
    int level = 0;
    std::vector<unsigned char> work;
    std::vector<unsigned char> block;
    std::vector<unsigned char> packed;
};

#endif // STOREPACKAGEWRITER_H
