#ifndef DICTSYNONYMS_H
#define DICTSYNONYMS_H

#include <cstdint>
#include <string>
#include <vector>

// A dictionary's synonym file (.syn): further words in index order, each
// naming an entry of the index. Checked whole when loaded.
class DictSynonyms {
public:
    // Exactly wordcount entries filling the bytes, each naming an index
    // entry below indexSize.
    bool parse(const std::string &data, long wordcount, int32_t indexSize);
    bool load(const std::string &path, long wordcount, int32_t indexSize);

    int32_t size() const { return static_cast<int32_t>(entries_.size()); }
    const char *key(int32_t position) const { return data_.data() + entries_[position].keyAt; }
    int32_t indexPosition(int32_t position) const { return entries_[position].target; }

    // Bisection search in index order; true with position at the word.
    bool lookup(const char *word, int32_t &position) const;

private:
    struct Entry {
        uint32_t keyAt;
        int32_t target;
    };
    std::string data_;
    std::vector<Entry> entries_;
};

#endif // DICTSYNONYMS_H
