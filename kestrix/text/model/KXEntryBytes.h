#ifndef KXENTRYBYTES_H
#define KXENTRYBYTES_H

#include <cstdint>
#include <cstring>
#include <string>

// Integers inside entry records stand at any byte offset in native byte
// order, so they are copied bytewise, never read through a cast pointer.
class KXEntryBytes {
public:
    static std::uint32_t readUInt32(const unsigned char *at) {
        std::uint32_t value;
        std::memcpy(&value, at, sizeof value);
        return value;
    }
    static void writeUInt32(unsigned char *at, std::uint32_t value) {
        std::memcpy(at, &value, sizeof value);
    }
    static std::int16_t readInt16(const unsigned char *at) {
        std::int16_t value;
        std::memcpy(&value, at, sizeof value);
        return value;
    }
    // Byte strings inside records end at a 0 byte, so a string is cut at its
    // first 0 byte: one more would make every later record unreadable.
    static std::size_t terminatedLength(const std::string &bytes) {
        const std::size_t end = bytes.find('\0');
        return end == std::string::npos ? bytes.size() : end;
    }
    static void writeInt16(unsigned char *at, std::int16_t value) {
        std::memcpy(at, &value, sizeof value);
    }
};

#endif // KXENTRYBYTES_H
