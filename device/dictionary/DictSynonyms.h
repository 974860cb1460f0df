#ifndef DICTSYNONYMS_H
#define DICTSYNONYMS_H

#include <cstdint>
#include <memory>
#include <string>

#include "DictPagedFile.h"

// A dictionary's synonym file (.syn): further words in index order, each
// naming an entry of the index. Read a page at a time like the index, with
// its own ".oft" cache. Keys stay valid until the next call.
class DictSynonyms {
public:
    DictSynonyms() = default;
    DictSynonyms(const DictSynonyms &) = delete;
    DictSynonyms &operator=(const DictSynonyms &) = delete;

    // Exactly wordcount entries filling the bytes or the file.
    bool parse(const std::string &data, long wordcount, int32_t indexSize);
    bool load(const std::string &path, long wordcount, int32_t indexSize, bool writeCache = false);

    int32_t size() const { return file_ ? file_->size() : 0; }
    bool cacheUsed() const { return file_ && file_->cacheUsed(); }
    // The key at position; "" outside the file or on a damaged page.
    const char *key(int32_t position) const;
    // The index entry the synonym at position names; -1 when that is not
    // an entry of the index or the page is damaged.
    int32_t indexPosition(int32_t position) const;

    // Search in index order; true with position at the word.
    bool lookup(const char *word, int32_t &position) const;

private:
    std::unique_ptr<DictPagedFile> file_;
    int32_t indexSize_ = 0;
};

#endif // DICTSYNONYMS_H
