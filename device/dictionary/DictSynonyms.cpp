/*
 * Reads the synonym file through a DictPagedFile, which holds the words and does the searching,
 * while this class checks the index number attached to each word. Both ways of loading drop the
 * old file first and install the new one only on success, so after a failure the object is empty:
 * size 0, empty keys and no matches.
 */
#include "DictSynonyms.h"

#include <sys/stat.h>

#include "DictIndex.h"

bool DictSynonyms::parse(const std::string &data, long wordcount, int32_t indexSize) {
    file_.reset();
    std::unique_ptr<DictPagedFile> file(new DictPagedFile(4));
    if (!file->openBytes(data, wordcount)) {
        return false;
    }
    file_ = std::move(file);
    indexSize_ = indexSize;
    return true;
}

bool DictSynonyms::load(const std::string &path, long wordcount, int32_t indexSize,
                        bool writeCache) {
    file_.reset();
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        return false;
    }
    std::unique_ptr<DictPagedFile> file(new DictPagedFile(4));
    if (!file->openFile(path, wordcount, static_cast<uint64_t>(st.st_size), writeCache)) {
        return false;
    }
    file_ = std::move(file);
    indexSize_ = indexSize;
    return true;
}

const char *DictSynonyms::key(int32_t position) const {
    const char *k = file_ ? file_->entry(position, nullptr) : nullptr;
    return k != nullptr ? k : "";
}

int32_t DictSynonyms::indexPosition(int32_t position) const {
    const char *numbers = nullptr;
    if (!file_ || file_->entry(position, &numbers) == nullptr) {
        return -1;
    }
    const uint32_t target = dictBigEndian32(numbers);
    // Comparing as unsigned also rejects numbers too large for int32_t. With an index of 5
    // entries, 4 is returned and 5 gives -1.
    return target < static_cast<uint32_t>(indexSize_) ? static_cast<int32_t>(target) : -1;
}

bool DictSynonyms::lookup(const char *word, int32_t &position) const {
    int32_t suggestion = 0;
    return file_ && file_->lookup(word, position, suggestion);
}
