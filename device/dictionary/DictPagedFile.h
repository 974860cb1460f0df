#ifndef DICTPAGEDFILE_H
#define DICTPAGEDFILE_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "DictIndexCache.h"

// The entries of an index (.idx) or synonym (.syn) file read a page of 32
// entries at a time: a key of at most 255 bytes, its NUL, then numberBytes
// bytes of big-endian numbers. Only a table of page offsets stays in memory;
// for a file it comes from the file's ".oft" cache when that is valid, else
// from one scan of the file (then written back as the cache when asked).
// Every page read is checked against its table range: a damaged page fails
// the reads that touch it, never more.
class DictPagedFile {
public:
    static constexpr int32_t kNoPosition = -100;
    static constexpr int32_t kPageEntries = 32;

    explicit DictPagedFile(std::size_t numberBytes) : numberBytes_(numberBytes) {}
    ~DictPagedFile();
    DictPagedFile(const DictPagedFile &) = delete;
    DictPagedFile &operator=(const DictPagedFile &) = delete;

    // Opens path: wordcount entries filling exactly fileSize bytes (the file
    // must have that size). The page table from the cache file, else from a
    // scan; writeCache writes the scanned table back.
    bool openFile(const std::string &path, long wordcount, uint64_t fileSize, bool writeCache);
    // The same over bytes held in memory (a decompressed .idx.gz); no cache.
    bool openBytes(std::string bytes, long wordcount);

    int32_t size() const { return wordcount_; }
    // True when the page table came from a valid cache file.
    bool cacheUsed() const { return cacheUsed_; }
    const uint32_t *pageTable() const { return table_; }
    // How many bytes have been read from the file since it was opened.
    uint64_t bytesRead() const { return bytesRead_; }
    uint32_t pageTableSize() const { return pageCount_; }

    // The key at position and its numbers (numberBytes bytes), valid until
    // the next call; none for a position outside the file or a damaged page.
    const char *entry(int32_t position, const char **numbers);

    // Search in index order: true with idx = idxSuggest at an equal key.
    // Otherwise idx is where word would stand (kNoPosition past the end),
    // idxSuggest the earliest entry before it sharing the longest non-empty
    // case-insensitive prefix. A damaged page makes the search fail with
    // idx kNoPosition and idxSuggest 0.
    bool lookup(const char *word, int32_t &idx, int32_t &idxSuggest);

    // Leading characters (UTF-16, Unicode lower-cased) that key shares with
    // word, counted up to word's length.
    static int prefixLength(const char *word, const char *key);

private:
    struct Slot {
        uint32_t keyAt;
        uint32_t numbersAt;
    };
    bool readRange(uint32_t from, uint32_t length, std::string &out) const;
    bool loadPage(uint32_t page);
    bool parsePage(uint32_t page);
    bool firstKeyOf(uint32_t page, std::string &key) const;
    // The kept first key of a step's page, or none; keeping one (when
    // there is room) gives the kept copy, else key itself.
    const char *treeKeyOf(uint32_t node) const;
    const char *keepTreeKey(uint32_t node, const char *key);
    const char *searchKeyOf(uint32_t node, uint32_t page);
    void readNearPages(int64_t low, int64_t high);
    const char *nearKeyOf(uint32_t page) const;
    bool buildTable(const char *data, std::size_t size);
    bool finishOpen();
    int32_t pageEntries(uint32_t page) const;

    std::size_t numberBytes_;
    int32_t wordcount_ = 0;
    uint32_t pageCount_ = 0;    // pages + 1 table words
    const char *map_ = nullptr; // the file's bytes, mapped read-only
    uint64_t mapSize_ = 0;
    mutable uint64_t bytesRead_ = 0;
    std::string memory_;
    DictIndexCache cache_{DictIndexCache::PageOffsets};
    std::vector<uint32_t> builtTable_;
    const uint32_t *table_ = nullptr;
    bool cacheUsed_ = false;

    std::string firstKey_;
    std::string middlePageKey_;
    uint32_t middlePage_ = 0;
    std::string lastPageKey_;
    std::string lastKey_;
    // The first keys of the pages the upper steps of the page search meet:
    // those steps take the same pages for every word, so a bounded table by
    // the step's place in the search (1 the first step, 2n and 2n + 1 the
    // steps after step n) saves their file reads. Each key ends with a NUL
    // in treeKeys_; treeKeyAt_ holds where (UINT32_MAX before it is read).
    std::vector<uint32_t> treeKeyAt_;
    std::string treeKeys_;
    std::string scratchKey_;
    // The pages the last steps of a search can still meet, taken at once
    // when they are few. Valid for one search.
    const char *nearData_ = nullptr; // in the mapping, or the bytes held in memory
    std::size_t nearSize_ = 0;
    uint32_t nearFirst_ = 0;
    uint32_t nearLast_ = 0;
    bool nearRead_ = false;

    int64_t curPage_ = -1;
    std::string pageBytes_;
    std::vector<Slot> slots_;
};

#endif // DICTPAGEDFILE_H
