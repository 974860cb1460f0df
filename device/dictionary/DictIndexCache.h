#ifndef DICTINDEXCACHE_H
#define DICTINDEXCACHE_H

#include <cstdint>
#include <ctime>
#include <string>

// A table of 32-bit words kept beside an index file (or in the shared cache
// folder /data/dict/.cache) so that the next load maps it instead of reading
// the index: the page offsets of an index or synonym file (kind 0, ".oft"),
// or a collated order of its entries (kinds 1 and 2, ".clt").
//
// File layout: a 34-byte header, "url=" and the index path, for kind 1
// "\nfunc=" and the function number, a line feed and a zero byte, zero
// padding to the next multiple of four (1 to 4 bytes), then the table in
// the device's byte order.
class DictIndexCache {
public:
    enum Kind { PageOffsets = 0, SetCollation = 1, FunctionCollation = 2 };

    explicit DictIndexCache(int kind) : kind_(kind) {}
    ~DictIndexCache();
    DictIndexCache(const DictIndexCache &) = delete;
    DictIndexCache &operator=(const DictIndexCache &) = delete;

    // Maps the cache file of url (first beside it, then in the shared
    // folder, following numbered names past files of other indexes). A file
    // is taken only when its header, url, function number (kind 1) and size
    // (tableBytes) match, and it is not older than source. Page-offset
    // tables must also increase and end at source's size.
    bool load(const std::string &source, const std::string &url, int function, uint32_t tableBytes);

    // Writes words words of table as the cache file of indexPath, a new file
    // renamed over the name; false when none could be made beside it or in
    // the shared folder.
    bool write(const std::string &indexPath, int function, const uint32_t *table, uint32_t words);

    // The mapped table, or none before a successful load.
    const uint32_t *table() const { return table_; }
    // The name of the file the last write created.
    const std::string &writtenName() const { return writtenName_; }

    // Names of the cache file of indexPath: beside it, and in the shared
    // folder (created first when create is set; false when it cannot be).
    static std::string firstName(int kind, const std::string &indexPath, int function);
    static bool sharedName(int kind, const std::string &indexPath, int function, bool create,
                           std::string &name);
    // The n-th numbered name in candidate's folder, from source's file name
    // ("" when that name has no ".").
    static std::string numberedName(int kind, const std::string &candidate,
                                    const std::string &source, int n, int function);
    // The text part of a cache file up to its zero byte.
    static std::string textPart(int kind, const std::string &indexPath, int function);

private:
    struct Mapping {
        int fd = -1;
        const char *data = nullptr;
        std::size_t size = 0;
        struct timespec modified = {};
    };
    bool mapCandidate(const std::string &name, const std::string &source, const std::string &url,
                      int function, uint32_t tableBytes, int n, int depth);
    // The name to write the cache of indexPath as, from name on: name itself
    // unless it holds another index's cache, then the numbered names after
    // it. False when every one tried holds another's.
    bool chooseWriteName(const std::string &name, const std::string &indexPath, int n, int function,
                         int depth, std::string &chosen);
    static bool writeFile(const std::string &name, const std::string &bytes);
    static bool mapFile(const std::string &name, Mapping &mapping);
    static void release(Mapping &mapping);

    int kind_;
    Mapping mapping_;
    const uint32_t *table_ = nullptr;
    std::string writtenName_;
};

#endif // DICTINDEXCACHE_H
