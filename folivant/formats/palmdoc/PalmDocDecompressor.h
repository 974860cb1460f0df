#ifndef PALMDOCDECOMPRESSOR_H
#define PALMDOCDECOMPRESSOR_H

#include <cstddef>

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
};

#endif // PALMDOCDECOMPRESSOR_H
