#include "DictPagedFile.h"

#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "DictBook.h"
#include "DictIndex.h"

DictPagedFile::~DictPagedFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

int32_t DictPagedFile::pageEntries(uint32_t page) const {
    if (page + 2 == pageCount_) {
        const int32_t rest = wordcount_ % kPageEntries;
        return rest == 0 ? kPageEntries : rest;
    }
    return kPageEntries;
}

bool DictPagedFile::buildTable(const char *data, std::size_t size) {
    builtTable_.clear();
    builtTable_.reserve(pageCount_);
    std::size_t at = 0;
    for (int32_t i = 0; i < wordcount_; ++i) {
        if (i % kPageEntries == 0) {
            builtTable_.push_back(static_cast<uint32_t>(at));
        }
        const void *nul =
            at < size ? std::memchr(data + at, 0, std::min<std::size_t>(size - at, 256)) : nullptr;
        if (nul == nullptr) {
            return false;
        }
        const std::size_t keyEnd = static_cast<std::size_t>(static_cast<const char *>(nul) - data);
        if (size - keyEnd - 1 < numberBytes_) {
            return false;
        }
        at = keyEnd + 1 + numberBytes_;
    }
    if (at != size) {
        return false;
    }
    builtTable_.push_back(static_cast<uint32_t>(at));
    table_ = builtTable_.data();
    return builtTable_.size() == pageCount_;
}

bool DictPagedFile::openFile(const std::string &path, long wordcount, uint64_t fileSize,
                             bool writeCache) {
    // An entry takes at least a NUL and its numbers: no count beyond that
    // is believed.
    if (wordcount <= 0 || fileSize > UINT32_MAX ||
        static_cast<uint64_t>(wordcount) > fileSize / (1 + numberBytes_)) {
        return false;
    }
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<uint64_t>(st.st_size) != fileSize) {
        return false;
    }
    wordcount_ = static_cast<int32_t>(wordcount);
    pageCount_ = static_cast<uint32_t>(wordcount - 1) / kPageEntries + 2;
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        return false;
    }
    if (cache_.load(path, path, 0, pageCount_ * 4)) {
        table_ = cache_.table();
        cacheUsed_ = true;
    } else {
        void *data = ::mmap(nullptr, fileSize, PROT_READ, MAP_SHARED, fd_, 0);
        if (data == MAP_FAILED) {
            return false;
        }
        const bool built = buildTable(static_cast<const char *>(data), fileSize);
        ::munmap(data, fileSize);
        if (!built) {
            return false;
        }
        if (writeCache && !cache_.write(path, 0, table_, pageCount_)) {
            std::fputs("Cache update failed.\n", DictBook::loadLog());
        }
    }
    return finishOpen();
}

bool DictPagedFile::openBytes(const std::string &bytes, long wordcount) {
    if (wordcount <= 0 || bytes.size() > UINT32_MAX ||
        static_cast<uint64_t>(wordcount) > bytes.size() / (1 + numberBytes_)) {
        return false;
    }
    memory_ = bytes;
    wordcount_ = static_cast<int32_t>(wordcount);
    pageCount_ = static_cast<uint32_t>(wordcount - 1) / kPageEntries + 2;
    return buildTable(memory_.data(), memory_.size()) && finishOpen();
}

bool DictPagedFile::finishOpen() {
    middlePage_ = (pageCount_ - 2) / 2;
    const char *numbers = nullptr;
    const char *last = entry(wordcount_ - 1, &numbers);
    if (last == nullptr) {
        return false;
    }
    lastKey_ = last;
    return firstKeyOf(0, firstKey_) && firstKeyOf(middlePage_, middlePageKey_) &&
           firstKeyOf(pageCount_ - 2, lastPageKey_);
}

bool DictPagedFile::readRange(uint32_t from, uint32_t length, std::string &out) const {
    out.resize(length);
    if (fd_ < 0) {
        if (from > memory_.size() || memory_.size() - from < length) {
            return false;
        }
        std::memcpy(&out[0], memory_.data() + from, length);
        return true;
    }
    std::size_t done = 0;
    while (done < length) {
        const ssize_t got =
            ::pread(fd_, &out[done], length - done, static_cast<off_t>(from + done));
        if (got <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(got);
    }
    return true;
}

bool DictPagedFile::firstKeyOf(uint32_t page, std::string &key) const {
    if (page + 1 >= pageCount_ || table_[page + 1] <= table_[page]) {
        return false;
    }
    const uint32_t length = std::min<uint32_t>(table_[page + 1] - table_[page],
                                               static_cast<uint32_t>(256 + numberBytes_));
    std::string buffer;
    if (!readRange(table_[page], length, buffer)) {
        return false;
    }
    const std::size_t nul = buffer.find('\0');
    key = nul == std::string::npos ? buffer : buffer.substr(0, nul);
    return true;
}

const std::string *DictPagedFile::searchKeyOf(uint32_t page) {
    static constexpr std::size_t kKeptPageKeys = 2048;
    const auto found = pageKeys_.find(page);
    if (found != pageKeys_.end()) {
        return &found->second;
    }
    std::string key;
    if (!firstKeyOf(page, key)) {
        return nullptr;
    }
    if (pageKeys_.size() >= kKeptPageKeys) {
        pageKeys_.clear();
    }
    return &(pageKeys_[page] = std::move(key));
}

bool DictPagedFile::loadPage(uint32_t page) {
    if (curPage_ == static_cast<int64_t>(page)) {
        return true;
    }
    curPage_ = -1;
    slots_.clear();
    if (page + 1 >= pageCount_ || table_[page + 1] <= table_[page]) {
        return false;
    }
    const int32_t entries = pageEntries(page);
    const uint32_t length = table_[page + 1] - table_[page];
    // No page of a sound file is longer than its entries can be.
    if (length > static_cast<uint64_t>(entries) * (256 + numberBytes_) ||
        !readRange(table_[page], length, pageBytes_)) {
        return false;
    }
    std::size_t at = 0;
    for (int32_t i = 0; i < entries; ++i) {
        const void *nul = at < length ? std::memchr(pageBytes_.data() + at, 0,
                                                    std::min<std::size_t>(length - at, 256))
                                      : nullptr;
        if (nul == nullptr) {
            slots_.clear();
            return false;
        }
        const std::size_t keyEnd =
            static_cast<std::size_t>(static_cast<const char *>(nul) - pageBytes_.data());
        if (length - keyEnd - 1 < numberBytes_) {
            slots_.clear();
            return false;
        }
        slots_.push_back(Slot{static_cast<uint32_t>(at), static_cast<uint32_t>(keyEnd + 1)});
        at = keyEnd + 1 + numberBytes_;
    }
    if (at != length) {
        slots_.clear();
        return false;
    }
    curPage_ = page;
    return true;
}

const char *DictPagedFile::entry(int32_t position, const char **numbers) {
    if (position < 0 || position >= wordcount_ ||
        !loadPage(static_cast<uint32_t>(position / kPageEntries))) {
        return nullptr;
    }
    const Slot &slot = slots_[static_cast<std::size_t>(position % kPageEntries)];
    if (numbers != nullptr) {
        *numbers = pageBytes_.data() + slot.numbersAt;
    }
    return pageBytes_.data() + slot.keyAt;
}

int DictPagedFile::prefixLength(const char *word, const char *key) {
    const QString a = QString::fromUtf8(word);
    const QString b = QString::fromUtf8(key);
    int n = 0;
    for (; n < a.size(); ++n) {
        const QChar kc = n < b.size() ? b.at(n).toLower() : QChar(0);
        if (a.at(n).toLower() != kc) {
            break;
        }
    }
    return n;
}

bool DictPagedFile::lookup(const char *word, int32_t &idx, int32_t &idxSuggest) {
    if (wordcount_ <= 0) {
        idx = kNoPosition;
        idxSuggest = 0;
        return false;
    }
    if (dictIndexCompare(word, firstKey_.c_str()) < 0) {
        idx = 0;
        idxSuggest = 0;
        return false;
    }
    if (dictIndexCompare(word, lastKey_.c_str()) > 0) {
        idx = kNoPosition;
        idxSuggest = wordcount_ - 1;
        return false;
    }
    auto damaged = [&]() {
        idx = kNoPosition;
        idxSuggest = 0;
        return false;
    };
    int64_t low = 0;
    int64_t high = static_cast<int64_t>(pageCount_) - 2;
    while (low <= high) {
        const int64_t mid = (low + high) / 2;
        const std::string *key = nullptr;
        if (mid == middlePage_) {
            key = &middlePageKey_;
        } else if (mid == 0) {
            key = &firstKey_;
        } else if (mid == static_cast<int64_t>(pageCount_) - 2) {
            key = &lastPageKey_;
        } else if ((key = searchKeyOf(static_cast<uint32_t>(mid))) == nullptr) {
            return damaged();
        }
        const int c = dictIndexCompare(word, key->c_str());
        if (c > 0) {
            low = mid + 1;
        } else if (c < 0) {
            high = mid - 1;
        } else {
            idx = idxSuggest = static_cast<int32_t>(mid * kPageEntries);
            return true;
        }
    }
    // The word lies on page high, after its first entry.
    const uint32_t page = static_cast<uint32_t>(high < 0 ? 0 : high);
    if (!loadPage(page)) {
        return damaged();
    }
    int32_t from = 1;
    int32_t to = pageEntries(page) - 1;
    while (from <= to) {
        const int32_t mid = (from + to) / 2;
        const int c = dictIndexCompare(word, pageBytes_.data() + slots_[mid].keyAt);
        if (c > 0) {
            from = mid + 1;
        } else if (c < 0) {
            to = mid - 1;
        } else {
            idx = idxSuggest = static_cast<int32_t>(page * kPageEntries) + mid;
            return true;
        }
    }
    idx = idxSuggest = static_cast<int32_t>(page * kPageEntries) + from;
    const char *at = entry(idx, nullptr);
    if (at == nullptr) {
        return damaged();
    }
    int best = prefixLength(word, at);
    while (idxSuggest - 1 >= 0) {
        const char *candidate = entry(idxSuggest - 1, nullptr);
        if (candidate == nullptr) {
            break;
        }
        const int n = prefixLength(word, candidate);
        if (n < best || n == 0) {
            break;
        }
        best = n;
        --idxSuggest;
    }
    return false;
}
