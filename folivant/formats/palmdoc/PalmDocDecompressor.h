#ifndef PALMDOCDECOMPRESSOR_H
#define PALMDOCDECOMPRESSOR_H

#include <cstddef>
#include <cstdint>

class KXInputStream;

// Expands one PalmDoc-compressed record. Stateless: one instance serves any
// number of records.
class PalmDocDecompressor {
public:
    // Reads compressedSize bytes from the stream and expands them into
    // target; returns the bytes written (0 on a short read). Expansion stops
    // at the first sequence that is damaged or does not fit.
    std::size_t decompress(KXInputStream &stream, char *target, std::size_t compressedSize,
                           std::size_t maxUncompressedSize) const;
    // The same over bytes already in memory.
    static std::size_t expand(const unsigned char *in, std::size_t inSize, char *target,
                              std::size_t maxUncompressedSize);

    // PalmDoc data spends at most two bytes on a byte it produces, so no
    // more is read for a text of known size: a record whose end the file
    // cannot confirm (a compressed database) never asks for more than that.
    static std::uint32_t inputLimit(std::uint32_t available, std::uint32_t produced) {
        const std::uint32_t needed = 2 * produced + 2;
        return available < needed ? available : needed;
    }
};

#endif // PALMDOCDECOMPRESSOR_H
