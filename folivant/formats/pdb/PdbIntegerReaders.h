#ifndef PDBINTEGERREADERS_H
#define PDBINTEGERREADERS_H

#include <cstdint>

class KXInputStream;

// Integer readers shared by every Palm-family reader. A short read leaves
// the missing bytes as zero; callers check positions, not each read.
void readUInt16BE(KXInputStream &stream, std::uint16_t &value);
void readUInt32BE(KXInputStream &stream, std::uint32_t &value);
void readUInt32LE(KXInputStream &stream, std::uint32_t &value);

#endif // PDBINTEGERREADERS_H
