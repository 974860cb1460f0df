#ifndef DICTDATA_H
#define DICTDATA_H

#include <cstdint>
#include <string>
#include <vector>

// Reads ranges of a dictionary's data file: plain (.dict) or dictzip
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

private:
    bool openDictzip();
    bool inflateChunk(std::size_t chunk, std::string &out);

    std::string file_;
    bool dictzip_ = false;
    uint64_t length_ = 0;
    uint32_t chunkLength_ = 0;
    std::vector<uint64_t> chunkOffsets_; // chunk count + 1 offsets in file_
    std::size_t cachedChunk_ = SIZE_MAX;
    std::string cached_;
    void *stream_ = nullptr;
};

#endif // DICTDATA_H
