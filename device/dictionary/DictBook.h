#ifndef DICTBOOK_H
#define DICTBOOK_H

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "DictData.h"
#include "DictIndex.h"
#include "DictLookupBudget.h"
#include "DictResourceStorage.h"
#include "DictSynonyms.h"

// One loaded StarDict dictionary: its information file, index and data.
class DictBook {
public:
    // Where loading writes its lines (standard output unless set).
    static void setLoadLog(std::FILE *stream);
    static std::FILE *loadLog();

    DictBook() = default;
    DictBook(const DictBook &) = delete;
    DictBook &operator=(const DictBook &) = delete;

    // Loads from the information file's path; false when unusable. With
    // writeCacheFiles, scanned index and synonym page tables are saved as
    // their cache files.
    bool load(const std::string &ifoPath, bool writeCacheFiles = false);

    const std::string &bookname() const { return bookname_; }
    const std::string &ifoPath() const { return ifoPath_; }
    const DictIndex &index() const { return index_; }
    // The synonym file, or none when the dictionary has no .syn.
    const DictSynonyms *synonyms() const { return hasSynonyms_ ? &synonyms_ : nullptr; }
    // The resource storage beside the information file, or none.
    DictResourceStorage *storage() { return storage_.get(); }

    // The record of an index entry: a 4-byte count in machine byte order,
    // then the typed fields (rebuilt when the information file gives the
    // type letters once). False for a damaged or unreadable record, and
    // for one the budget cannot take (its stated size is taken before any
    // of it is read or inflated).
    bool record(int32_t position, std::string &out, DictLookupBudget &budget);
    // The same as a look-up of its own, under a budget of its own.
    bool record(int32_t position, std::string &out) {
        DictLookupBudget budget;
        return record(position, out, budget);
    }
    // How many records have been read from the data file (the rest came
    // from the last ten).
    uint64_t recordReads() const { return recordReads_; }
    // The data file's reader, for its inflation counts.
    const DictData &data() const { return data_; }

    // True when every word occurs in the text fields (types g, h, k, l, m,
    // t, w, x, y) of the record of an index entry; false for a damaged one
    // or one past a look-up's budget.
    bool recordContainsWords(int32_t position, const std::vector<std::string> &words);

    // Rebuilds the typed fields of a stored record from sametypesequence.
    static bool rebuildRecord(const std::string &types, const std::string &stored,
                              std::string &fields);

private:
    // The same, appended to out (left in part on failure).
    static bool appendRebuiltRecord(const std::string &types, const std::string &stored,
                                    std::string &out);

    static constexpr int kCachedRecords = 10;
    // A record above this is read again when asked for again: ten of them
    // kept would hold what a look-up may take ten times over.
    static constexpr std::size_t kCachedRecordBytes = 256 * 1024;
    struct CachedRecord {
        bool used = false;
        uint32_t offset = 0;
        uint32_t size = 0;
        std::string delivered;
    };

    std::string ifoPath_;
    std::string bookname_;
    std::string sametypesequence_;
    DictIndex index_;
    DictData data_;
    DictSynonyms synonyms_;
    bool hasSynonyms_ = false;
    std::unique_ptr<DictResourceStorage> storage_;
    CachedRecord records_[kCachedRecords];
    int nextRecord_ = 0; // the slot the next record read replaces
    std::string stored_; // the last record read, as stored
    std::string spare_;  // the buffer the next record is built in
    uint64_t recordReads_ = 0;
};

#endif // DICTBOOK_H
