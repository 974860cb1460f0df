#ifndef COMPRESSIONTESTSUPPORT_H
#define COMPRESSIONTESTSUPPORT_H

#include <cstdint>
#include <cstring>
#include <string>

#include <bzlib.h>
#include <zlib.h>

#include "KXCheckedInputStream.h"
#include "KXInputStream.h"

// Compressed test data made in the test itself with zlib and libbz2, and
// readers that take a stream to its end.
namespace compressiontest {

// Text that compresses well but not to nothing.
inline std::string sampleText(std::size_t size, unsigned seed = 1) {
    std::string text;
    text.reserve(size + 64);
    unsigned x = seed;
    for (int line = 1; text.size() < size; ++line) {
        x = x * 1103515245u + 12345u;
        text += std::to_string(line) + " sample line, value " + std::to_string(x % 100000) + "\n";
    }
    text.resize(size);
    return text;
}

// Bytes that do not compress.
inline std::string noise(std::size_t size, unsigned seed = 7) {
    std::string bytes(size, '\0');
    unsigned x = seed;
    for (char &byte : bytes) {
        x = x * 1664525u + 1013904223u;
        byte = static_cast<char>(x >> 24);
    }
    return bytes;
}

// windowBits -15: raw deflate; 31: a whole gzip member.
inline std::string deflateWith(const std::string &data, int windowBits, int level = 6) {
    z_stream zs;
    std::memset(&zs, 0, sizeof(zs));
    deflateInit2(&zs, level, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&zs, static_cast<uLong>(data.size())) + 64, '\0');
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
    zs.avail_in = static_cast<uInt>(data.size());
    zs.next_out = reinterpret_cast<Bytef *>(&out[0]);
    zs.avail_out = static_cast<uInt>(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

inline std::string rawDeflate(const std::string &data, int level = 6) {
    return deflateWith(data, -15, level);
}

inline std::string gzipMember(const std::string &data) {
    return deflateWith(data, 31);
}

inline std::string bzip2Stream(const std::string &data, int blockSize100k = 9) {
    unsigned int size = static_cast<unsigned int>(data.size() + data.size() / 100 + 1024);
    std::string out(size, '\0');
    BZ2_bzBuffToBuffCompress(&out[0], &size, const_cast<char *>(data.data()),
                             static_cast<unsigned int>(data.size()), blockSize100k, 0, 0);
    out.resize(size);
    return out;
}

inline std::uint32_t crcOf(const std::string &data) {
    return static_cast<std::uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef *>(data.data()), static_cast<uInt>(data.size())));
}

// Everything the stream delivers, read chunkSize bytes at a time.
inline std::string readAll(KXInputStream &stream, std::size_t chunkSize = 4096) {
    std::string result;
    std::string chunk(chunkSize, '\0');
    while (true) {
        const std::size_t n = stream.read(&chunk[0], chunkSize);
        if (n == 0) {
            return result;
        }
        result.append(chunk, 0, n);
    }
}

inline bool hasErrors(const KXInputStream &stream) {
    return KXCheckedInputStream::streamHasErrors(stream);
}

} // namespace compressiontest

#endif // COMPRESSIONTESTSUPPORT_H
