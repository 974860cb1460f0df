/*
 * Finds keys and their number bytes in sorted dictionary entries, 32 to a page, over a mapped file
 * or bytes held in memory. Opening settles the table of page offsets first, then keeps the first,
 * middle and last keys that the search starts from. A look-up does a binary search over the first
 * keys of the pages, then a second one inside the page it lands on. Both look-ups and reads by
 * position use one loaded page, so a key pointer from one call may not outlive the next. The kept
 * search keys grow as words are looked up.
 */
#include "DictPagedFile.h"

#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "DictBook.h"
#include "DictIndex.h"

#include "KXRegularFile.h"

// Only openFile sets map_, and it does so before its later checks, so a file that fails to open
// after being mapped is released here too.
DictPagedFile::~DictPagedFile() {
    if (map_ != nullptr) {
        ::munmap(const_cast<char *>(map_), mapSize_);
    }
}

// pageCount_ counts the table's closing offset as well, so the last page is pageCount_ - 2. With
// 65 entries pageCount_ is 4 and page 2 holds 65 % 32 = 1 entry; with 64 the remainder is 0 and
// the last page is a full 32.
int32_t DictPagedFile::pageEntries(uint32_t page) const {
    if (page + 2 == pageCount_) {
        const int32_t rest = wordcount_ % kPageEntries;
        return rest == 0 ? kPageEntries : rest;
    }
    return kPageEntries;
}

// Walks all the entries once, noting the offset of every 32nd, and accepts the data only if
// wordcount_ entries end exactly at size.
bool DictPagedFile::buildTable(const char *data, std::size_t size) {
    builtTable_.clear();
    builtTable_.reserve(pageCount_);
    std::size_t at = 0;
    for (int32_t i = 0; i < wordcount_; ++i) {
        if (i % kPageEntries == 0) {
            builtTable_.push_back(static_cast<uint32_t>(at));
        }
        // The limit of 256 bytes covers the longest key, 255, plus its NUL, so an unterminated key
        // is refused without scanning the rest of the data.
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
    // The closing offset gives the last page an end, so the length of any page is table_[page + 1]
    // - table_[page].
    builtTable_.push_back(static_cast<uint32_t>(at));
    table_ = builtTable_.data();
    return builtTable_.size() == pageCount_;
}

// On success table_ points into cache_ or builtTable_, both members, so the offsets last as long
// as this object. Page offsets are 32-bit, which is why a file larger than UINT32_MAX is refused.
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
    // Rounds up to whole pages and adds one for the closing offset: 33 entries give 32 / 32 + 2 =
    // 3, which is two pages and the end.
    pageCount_ = static_cast<uint32_t>(wordcount - 1) / kPageEntries + 2;
    // The file is mapped once, as the data file is: a page read is a copy
    // from the mapping and the last steps of a search read their pages
    // where they lie, with no system call a look-up; only the pages
    // touched are ever read in.
    const int fd = KXRegularFile::openForReading(path);
    if (fd < 0) {
        return false;
    }
    // The mapping stays valid after the descriptor is closed, so only map_ and mapSize_ need to be
    // kept.
    void *data = ::mmap(nullptr, fileSize, PROT_READ, MAP_SHARED, fd, 0);
    ::close(fd);
    if (data == MAP_FAILED) {
        return false;
    }
    map_ = static_cast<const char *>(data);
    mapSize_ = fileSize;
    if (cache_.load(path, path, 0, pageCount_ * 4)) {
        table_ = cache_.table();
        cacheUsed_ = true;
    } else {
        if (!buildTable(map_, fileSize)) {
            return false;
        }
        // A cache that can't be written is only logged: the scanned table is already in use, and
        // the file still opens.
        if (writeCache && !cache_.write(path, 0, table_, pageCount_)) {
            std::fputs("Cache update failed.\n", DictBook::loadLog());
        }
    }
    return finishOpen();
}

bool DictPagedFile::openBytes(std::string bytes, long wordcount) {
    if (wordcount <= 0 || bytes.size() > UINT32_MAX ||
        static_cast<uint64_t>(wordcount) > bytes.size() / (1 + numberBytes_)) {
        return false;
    }
    // The bytes are moved in before the scan because later reads take their data from memory_, at
    // the offsets found here.
    memory_ = std::move(bytes);
    wordcount_ = static_cast<int32_t>(wordcount);
    pageCount_ = static_cast<uint32_t>(wordcount - 1) / kPageEntries + 2;
    return buildTable(memory_.data(), memory_.size()) && finishOpen();
}

// Needs table_ and the counts in place. Reading the last entry also parses the whole last page, so
// damage there fails the open.
bool DictPagedFile::finishOpen() {
    // This is the page the first step of every search meets: low 0 and high pageCount_ - 2 give
    // the same middle.
    middlePage_ = (pageCount_ - 2) / 2;
    const char *numbers = nullptr;
    const char *last = entry(wordcount_ - 1, &numbers);
    if (last == nullptr) {
        return false;
    }
    // Copied, since the pointer from entry leads into the page buffer, which the next page load
    // overwrites.
    lastKey_ = last;
    return firstKeyOf(0, firstKey_) && firstKeyOf(middlePage_, middlePageKey_) &&
           firstKeyOf(pageCount_ - 2, lastPageKey_);
}

bool DictPagedFile::readRange(uint32_t from, uint32_t length, std::string &out) const {
    const char *bytes = map_ != nullptr ? map_ : memory_.data();
    const std::size_t size = map_ != nullptr ? mapSize_ : memory_.size();
    // Comparing by subtraction, after from is known to be within size, keeps the check free of
    // overflow.
    if (from > size || size - from < length) {
        return false;
    }
    out.assign(bytes + from, length);
    if (map_ != nullptr) {
        bytesRead_ += length;
    }
    return true;
}

bool DictPagedFile::firstKeyOf(uint32_t page, std::string &key) const {
    if (page + 1 >= pageCount_ || table_[page + 1] <= table_[page]) {
        return false;
    }
    // Reads no more than one entry of the longest size, not the whole page, as only the first key
    // is wanted.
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

namespace {

// Steps are numbered from 1 and the number doubles with each level, so twelve levels use 1 to
// 4095, and 4096 is the first number with no place in the table.
constexpr uint32_t kDictTreeNodes = 4096;     // the first twelve steps of a search
constexpr std::size_t kDictTreeBytes = 65536; // at most this many bytes of their keys
constexpr uint32_t kDictNotRead = UINT32_MAX;
constexpr uint32_t kDictNearBytes = 16384; // the last steps' pages, read at once

} // namespace

const char *DictPagedFile::treeKeyOf(uint32_t node) const {
    return node < kDictTreeNodes && !treeKeyAt_.empty() && treeKeyAt_[node] != kDictNotRead
               ? treeKeys_.data() + treeKeyAt_[node]
               : nullptr;
}

// Places are stored as offsets, not pointers, because appending may move the buffer. For the same
// reason a returned pointer is good only until another key is kept.
const char *DictPagedFile::keepTreeKey(uint32_t node, const char *key) {
    const std::size_t length = std::strlen(key);
    // When there is no room the caller's own pointer comes back, so the search goes on and that
    // key is simply read again next time.
    if (node >= kDictTreeNodes || treeKeys_.size() + length + 1 > kDictTreeBytes) {
        return key;
    }
    if (treeKeyAt_.empty()) {
        treeKeyAt_.assign(kDictTreeNodes, kDictNotRead);
    }
    treeKeyAt_[node] = static_cast<uint32_t>(treeKeys_.size());
    treeKeys_.append(key, length + 1);
    return treeKeys_.data() + treeKeyAt_[node];
}

// When the key isn't kept, the result points into scratchKey_ and lasts until the next call.
const char *DictPagedFile::searchKeyOf(uint32_t node, uint32_t page) {
    if (!firstKeyOf(page, scratchKey_)) {
        return nullptr;
    }
    return keepTreeKey(node, scratchKey_.c_str());
}

void DictPagedFile::readNearPages(int64_t low, int64_t high) {
    if (map_ == nullptr) {
        // Bytes held in memory: every page is near.
        nearData_ = memory_.data();
        nearSize_ = memory_.size();
        nearFirst_ = 0;
        nearLast_ = pageCount_ - 2;
        nearRead_ = table_[0] == 0;
        return;
    }
    // The search ends on a page from low - 1 to high, and a miss may look
    // at the first entry of the page after it.
    const uint32_t first = static_cast<uint32_t>(std::max<int64_t>(low - 1, 0));
    const uint32_t last = static_cast<uint32_t>(std::min<int64_t>(high + 1, pageCount_ - 2));
    const uint32_t from = table_[first];
    const uint32_t to = table_[last + 1];
    // Too wide a range leaves nearRead_ false: this step reads its key alone, and the next step
    // without a kept key tries again with about half the pages.
    if (to <= from || to - from > kDictNearBytes || to > mapSize_) {
        return;
    }
    // Read where they lie in the mapping.
    bytesRead_ += to - from;
    nearData_ = map_ + from;
    nearSize_ = to - from;
    nearFirst_ = first;
    nearLast_ = last;
    nearRead_ = true;
}

const char *DictPagedFile::nearKeyOf(uint32_t page) const {
    if (!nearRead_ || page < nearFirst_ || page > nearLast_) {
        return nullptr;
    }
    const uint32_t begin = table_[page];
    const uint32_t end = table_[page + 1];
    // Offsets in the table count from the start of the file, while nearData_ starts at page
    // nearFirst_, so its offset is taken off.
    const uint32_t base = table_[nearFirst_];
    if (end <= begin || begin < base || end - base > nearSize_) {
        return nullptr;
    }
    // The key as firstKeyOf takes it; a longer one is read by it.
    const char *key = nearData_ + (begin - base);
    const std::size_t bound = std::min<std::size_t>(end - begin, 256 + numberBytes_);
    return std::memchr(key, 0, bound) != nullptr ? key : nullptr;
}

bool DictPagedFile::loadPage(uint32_t page) {
    if (curPage_ == static_cast<int64_t>(page)) {
        return true;
    }
    // Forgotten before the read, so that a failed load can't leave curPage_ naming a page whose
    // slots are gone.
    curPage_ = -1;
    slots_.clear();
    if (page + 1 >= pageCount_ || table_[page + 1] <= table_[page]) {
        return false;
    }
    const uint32_t length = table_[page + 1] - table_[page];
    // No page of a sound file is longer than its entries can be.
    if (length > static_cast<uint64_t>(pageEntries(page)) * (256 + numberBytes_) ||
        !readRange(table_[page], length, pageBytes_)) {
        return false;
    }
    return parsePage(page);
}

// Splits pageBytes_ into slots. The entries must fill the page exactly, and curPage_ is set only
// at the end, so a page counts as loaded only when all its entries were parsed.
bool DictPagedFile::parsePage(uint32_t page) {
    const int32_t entries = pageEntries(page);
    const std::size_t length = pageBytes_.size();
    slots_.clear();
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

// Position 70 is slot 70 % 32 = 6 of page 70 / 32 = 2. Reading entries in sequence parses each
// page once, as long as nothing else loads a page in between.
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
        // Past the end of key a zero character stands in, which matches nothing in word, so the
        // count stops at the shorter text. "Cat" against "ca" gives 2.
        const QChar kc = n < b.size() ? b.at(n).toLower() : QChar(0);
        if (a.at(n).toLower() != kc) {
            break;
        }
    }
    return n;
}

// The checks against the first and last keys come first, so the page search runs only for a word
// between them, and a miss there still has an entry to stand before.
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
    uint32_t node = 1;
    // The near pages belong to the range of one search; those left by the word before would cover
    // other pages.
    nearRead_ = false;
    while (low <= high) {
        const int64_t mid = (low + high) / 2;
        const char *key = nullptr;
        if (mid == middlePage_) {
            key = middlePageKey_.c_str();
        } else if (mid == 0) {
            key = firstKey_.c_str();
        } else if (mid == static_cast<int64_t>(pageCount_) - 2) {
            // These three keys were copied at open, so the steps that meet them read no page. The
            // branch below assigns key and is entered only when no kept key exists.
            key = lastPageKey_.c_str();
        } else if ((key = treeKeyOf(node)) == nullptr) {
            // Only the steps below the kept keys read the file, and the
            // pages left by then are few: the near read is small.
            if (!nearRead_) {
                readNearPages(low, high);
            }
            key = nearKeyOf(static_cast<uint32_t>(mid));
            if (key == nullptr) {
                key = searchKeyOf(node, static_cast<uint32_t>(mid));
                if (key == nullptr) {
                    return damaged();
                }
            } else if (map_ != nullptr) {
                // Kept too, so that the next search takes it from memory.
                key = keepTreeKey(node, key);
            }
        }
        const int c = dictIndexCompare(word, key);
        if (c > 0) {
            low = mid + 1;
            node = node * 2 + 1;
        } else if (c < 0) {
            high = mid - 1;
            node = node * 2;
        } else {
            // An equal first key settles the search without loading the page: page 3 gives
            // position 96.
            idx = idxSuggest = static_cast<int32_t>(mid * kPageEntries);
            return true;
        }
        // Holds the number at 4096 once it gets there, so deep searches neither overflow it nor
        // fall back onto a kept step's number.
        node = std::min(node, kDictTreeNodes);
    }
    // The word lies on page high, after its first entry.
    const uint32_t page = static_cast<uint32_t>(high < 0 ? 0 : high);
    // The page may still be loaded from an earlier call; otherwise it is copied out of the near
    // pages if they hold it whole. Should that copy fail to parse, loadPage resets curPage_ and
    // reads the page itself.
    bool loaded = curPage_ == static_cast<int64_t>(page);
    if (!loaded && nearRead_ && page >= nearFirst_ && page <= nearLast_ &&
        table_[page + 1] > table_[page] && table_[page] >= table_[nearFirst_] &&
        table_[page + 1] - table_[nearFirst_] <= nearSize_) {
        pageBytes_.assign(nearData_ + (table_[page] - table_[nearFirst_]),
                          table_[page + 1] - table_[page]);
        loaded = parsePage(page);
    }
    if (!loaded && !loadPage(page)) {
        return damaged();
    }
    // Entry 0 was already compared as the page's first key, so the search starts at 1.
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
    // from may be one past the page's last entry: page 2 with from 32 gives 96, the first entry of
    // page 3. The entry call below then replaces the loaded page, so slots_ and pageBytes_ no
    // longer belong to page.
    idx = idxSuggest = static_cast<int32_t>(page * kPageEntries) + from;
    const char *at = entry(idx, nullptr);
    if (at == nullptr) {
        return damaged();
    }
    int best = prefixLength(word, at);
    // Walks back while the shared prefix doesn't shrink, so ties move to the earliest entry. For
    // "cat" among "bus", "cap", "car", "cave", idx is 3; "cave", "car" and "cap" each share 2
    // characters and "bus" none, so idxSuggest ends at 1.
    while (idxSuggest - 1 >= 0) {
        const char *candidate = entry(idxSuggest - 1, nullptr);
        // A damaged page here only ends the walk; the suggestion found so far stands.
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
