#ifndef DICTINDEX_H
#define DICTINDEX_H

#include <cstdint>
#include <string>
#include <vector>

// Index order of every index, synonym file and look-up: A to Z folded,
// ties broken by plain byte comparison.
int dictAsciiCasecmp(const char *a, const char *b);
int dictIndexCompare(const char *a, const char *b);

// Steps over one entry of an index or synonym file at at: a key of at most
// 255 bytes, its NUL, then numberBytes bytes of numbers. The numbers, or
// none when the entry does not fit what is left of data.
const char *dictEntryNumbers(const std::string &data, std::size_t &at, std::size_t numberBytes);

// The 32-bit big-endian number at p (index offsets, sized record fields).
uint32_t dictBigEndian32(const char *p);

// A dictionary's index (.idx, or .idx.gz) held in memory: its keys with the
// offset and size of each record in the data file. Every entry is checked
// against what is left of the file before it is used.
class DictIndex {
public:
    static constexpr int32_t kNoPosition = -100;

    // Loads path (gzip-compressed when it ends in ".gz"): exactly wordcount
    // entries filling the file; for a plain .idx, idxfilesize is its size.
    bool load(const std::string &path, long wordcount, long idxfilesize);
    // Parses index bytes: wordcount entries that end at the end of data.
    bool parse(const std::string &data, long wordcount);

    int32_t size() const { return static_cast<int32_t>(keys_.size()); }
    const char *key(int32_t position) const;
    uint32_t recordOffset(int32_t position) const { return entries_[position].offset; }
    uint32_t recordSize(int32_t position) const { return entries_[position].size; }

    // Bisection search: true with position at an entry equal to word;
    // otherwise position is where word would stand (kNoPosition past the
    // end). suggestion is the entry sharing most leading characters.
    bool lookup(const char *word, int32_t &position, int32_t &suggestion) const;

    // The number of entries equal to the one at position; position moves to
    // the first of them.
    int32_t countEqualEntries(int32_t &position) const;

private:
    struct Entry {
        uint32_t keyAt;
        uint32_t offset;
        uint32_t size;
    };
    std::string data_;
    std::vector<uint32_t> keys_;
    std::vector<Entry> entries_;
};

#endif // DICTINDEX_H
