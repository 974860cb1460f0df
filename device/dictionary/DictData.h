#ifndef DICTDATA_H
#define DICTDATA_H

#include <QFile>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Reads ranges of a dictionary's data file (mapped once): plain (.dict) or dictzip
// (.dict.dz, a gzip file whose chunks inflate independently, so a range
// costs only the chunks it touches). A damaged chunk fails only the reads
// that touch it.
class DictData {
public:
    DictData() = default;
    ~DictData();
    DictData(const DictData &) = delete;
    DictData &operator=(const DictData &) = delete;

    // Opens path; dictzip when it ends in ".dz". False when the file cannot
    // be read or its dictzip header is damaged or unsupported.
    bool open(const std::string &path);

    // Opens data file bytes held in memory; dictzip when dictzip is set.
    bool openBytes(const std::string &bytes, bool dictzip);

    // Exactly size bytes from offset of the uncompressed data into out;
    // false (out untouched) for a range beyond the data or a damaged chunk.
    bool read(uint32_t offset, uint32_t size, std::string &out);

    uint64_t length() const { return length_; }
    // How many times a chunk has been inflated from its start so far (the
    // rest came from the cache of the last five), and how many bytes all
    // those inflations gave.
    uint64_t inflatedChunks() const { return inflated_; }
    uint64_t inflatedBytes() const { return inflatedBytes_; }

private:
    bool start(bool dictzip);
    bool openDictzip();
    // n bytes of the data file from at; false when fewer are there.
    bool readRaw(uint64_t at, std::size_t n, std::string &out);
    struct CachedChunk;
    // The cache entry of a chunk with at least its first need bytes
    // inflated, or none for a damaged chunk.
    const CachedChunk *inflateChunk(std::size_t chunk, std::size_t need);
    const unsigned char *fileBytes() const;

    std::unique_ptr<QFile> file_; // the opened file, or none for bytes
    const uchar *map_ = nullptr;  // its bytes, mapped read-only
    std::string memory_;          // the bytes given to openBytes
    uint64_t fileSize_ = 0;
    bool dictzip_ = false;
    uint64_t length_ = 0;
    uint32_t chunkLength_ = 0;
    std::vector<uint64_t> chunkOffsets_; // chunk count + 1 offsets in the file
    // The five chunks inflated last; the one used longest ago is replaced.
    // A chunk is inflated only as far as the reads have needed: its buffer
    // holds the first filled bytes.
    struct CachedChunk {
        std::size_t chunk = SIZE_MAX;
        uint64_t stamp = 0;
        std::string bytes;
        std::size_t filled = 0;
    };
    CachedChunk cache_[5];
    CachedChunk *streaming_ = nullptr; // the entry the stream stopped in, if any
    uint64_t stamp_ = 0;
    uint64_t inflated_ = 0;
    uint64_t inflatedBytes_ = 0;
    void *stream_ = nullptr;
};

#endif // DICTDATA_H
