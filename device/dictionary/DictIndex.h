#ifndef DICTINDEX_H
#define DICTINDEX_H

#include <cstdint>
#include <memory>
#include <string>

#include "DictPagedFile.h"

// Index order of every index, synonym file and look-up: A to Z folded,
// ties broken by plain byte comparison.
int dictAsciiCasecmp(const char *a, const char *b);
int dictIndexCompare(const char *a, const char *b);

// The 32-bit big-endian number at p (index offsets, sized record fields).
uint32_t dictBigEndian32(const char *p);

// A dictionary's index: its keys in index order with the offset and size of
// each record in the data file. A plain .idx is read a page at a time with
// its page table cached in an ".oft" file; an .idx.gz is held in memory.
// Keys returned stay valid until the next call on the index.
class DictIndex {
public:
    static constexpr int32_t kNoPosition = DictPagedFile::kNoPosition;
    // The largest decompressed .idx.gz held in memory (real dictionaries'
    // are a few megabytes).
    static constexpr uint64_t kInMemoryBytes = 32 * 1024 * 1024;

    DictIndex() = default;
    DictIndex(const DictIndex &) = delete;
    DictIndex &operator=(const DictIndex &) = delete;

    // Loads path (gzip-compressed when it ends in ".gz"): exactly wordcount
    // entries filling idxfilesize bytes. writeCache saves a scanned page
    // table as the index's cache file.
    bool load(const std::string &path, long wordcount, long idxfilesize, bool writeCache = false);
    // Index bytes held in memory: wordcount entries that end at the end.
    bool parse(std::string data, long wordcount);

    int32_t size() const { return file_ ? file_->size() : 0; }
    // True when the page table came from the index's cache file.
    bool cacheUsed() const { return file_ && file_->cacheUsed(); }
    // How many bytes have been read from the index file (none when held in
    // memory).
    uint64_t bytesRead() const { return file_ ? file_->bytesRead() : 0; }
    // The key at position; "" outside the index or on a damaged page.
    const char *key(int32_t position) const;
    // The data offset and size of the entry at position; false when the
    // position is outside the index or its page is damaged.
    bool record(int32_t position, uint32_t &offset, uint32_t &size) const;

    // True with position at an entry equal to word; otherwise position is
    // where word would stand (kNoPosition past the end); suggestion is the
    // earliest entry before it that shares the longest prefix.
    bool lookup(const char *word, int32_t &position, int32_t &suggestion) const;

    // The number of entries equal to the one at position; position moves to
    // the first of them.
    int32_t countEqualEntries(int32_t &position) const;

private:
    std::unique_ptr<DictPagedFile> file_;
};

#endif // DICTINDEX_H
