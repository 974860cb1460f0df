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
    // How many chunks have been inflated so far (the rest came from the
    // cache of the last five).
    uint64_t inflatedChunks() const { return inflated_; }

private:
    bool start(bool dictzip);
    bool openDictzip();
    // n bytes of the data file from at; false when fewer are there.
    bool readRaw(uint64_t at, std::size_t n, std::string &out);
    // The inflated bytes of a chunk, or none for a damaged one.
    const std::string *inflateChunk(std::size_t chunk);

    std::unique_ptr<QFile> file_; // the opened file, or none for bytes
    const uchar *map_ = nullptr;  // its bytes, mapped read-only
    std::string memory_;          // the bytes given to openBytes
    uint64_t fileSize_ = 0;
    bool dictzip_ = false;
    uint64_t length_ = 0;
    uint32_t chunkLength_ = 0;
    std::vector<uint64_t> chunkOffsets_; // chunk count + 1 offsets in the file
    // The five chunks inflated last; the one used longest ago is replaced.
    struct CachedChunk {
        std::size_t chunk = SIZE_MAX;
        uint64_t stamp = 0;
        std::string bytes;
    };
    CachedChunk cache_[5];
    uint64_t stamp_ = 0;
    uint64_t inflated_ = 0;
    void *stream_ = nullptr;
};

#endif // DICTDATA_H
