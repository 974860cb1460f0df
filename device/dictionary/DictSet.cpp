#include "DictSet.h"

#include <cstdio>

#include "DictLei.h"
#include "DictPagedFile.h"

DictSet::DictSet(bool writeCacheFiles, int collationLevel, int collateFunction)
    : collationLevel_(collationLevel), collateFunction_(collateFunction),
      writeCacheFiles_(writeCacheFiles) {
    setUpCollation();
}

DictSet::~DictSet() {
    books_.clear();
    freeCollateFunctions();
}

void DictSet::setUpCollation() {
    if (collationLevel_ == 1 && initCollateFunction(collateFunction_) != 0) {
        std::fputs("Init collate function failed!\n", DictBook::loadLog());
    } else if (collationLevel_ == 2 && initCollateFunctions() != 0) {
        std::fputs("Init collate functions failed!\n", DictBook::loadLog());
    }
}

bool DictSet::loadDictionary(const std::string &ifoPath) {
    std::unique_ptr<DictBook> book(new DictBook);
    if (!book->load(ifoPath, writeCacheFiles_)) {
        return false;
    }
    books_.push_back(std::move(book));
    return true;
}

void DictSet::loadDictionaries(const std::vector<std::string> &ifoPaths) {
    for (const std::string &path : ifoPaths) {
        loadDictionary(path);
    }
}

void DictSet::reloadDictionaries(const std::vector<std::string> &ifoPaths, int collationLevel,
                                 int collateFunction) {
    if (collationLevel == collationLevel_ && collateFunction == collateFunction_) {
        std::vector<std::unique_ptr<DictBook>> aside;
        aside.swap(books_);
        for (const std::string &path : ifoPaths) {
            bool kept = false;
            for (std::unique_ptr<DictBook> &book : aside) {
                if (book && book->ifoPath() == path) {
                    books_.push_back(std::move(book));
                    kept = true;
                    break;
                }
            }
            if (!kept) {
                loadDictionary(path);
            }
        }
        return;
    }
    books_.clear();
    collationLevel_ = collationLevel;
    collateFunction_ = collateFunction;
    setUpCollation();
    loadDictionaries(ifoPaths);
}

bool DictSet::findDictByIfo(const std::string &ifoPath, int &position) const {
    for (std::size_t i = 0; i < books_.size(); ++i) {
        if (books_[i]->ifoPath() == ifoPath) {
            position = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

namespace {

// The key at position of a dictionary's index or synonym file, copied.
std::string dictSetKey(DictBook &book, int32_t position, bool fromIndex) {
    if (fromIndex) {
        return book.index().key(position);
    }
    return book.synonyms() != nullptr ? book.synonyms()->key(position) : std::string();
}

int32_t dictSetCount(DictBook &book, bool fromIndex) {
    if (fromIndex) {
        return book.index().size();
    }
    return book.synonyms() != nullptr ? book.synonyms()->size() : 0;
}

} // namespace

bool DictSet::lookupExactOrSimilar(const std::string &word, int32_t &idx, int32_t &idxSuggest,
                                   int book) {
    if (this->book(book).index().lookup(word.c_str(), idx, idxSuggest)) {
        return true;
    }
    return DictLei::lookupSimilarWord(this->book(book).index(), word, idx, idxSuggest);
}

void DictSet::stepToNextDistinctEntry(int book, int32_t &position, bool fromIndex) {
    DictBook &b = this->book(book);
    const std::string key = dictSetKey(b, position, fromIndex);
    const int32_t count = dictSetCount(b, fromIndex);
    while (position < count - 1) {
        if (dictSetKey(b, position + 1, fromIndex) != key) {
            ++position;
            return;
        }
        ++position;
    }
    position = DictPagedFile::kNoPosition;
}

bool DictSet::stepToPreviousDistinctEntry(int book, int32_t position, int32_t &previous,
                                          bool fromIndex) {
    DictBook &b = this->book(book);
    if (position == DictPagedFile::kNoPosition) {
        previous = dictSetCount(b, fromIndex) - 1;
        return true;
    }
    previous = position;
    const std::string key = dictSetKey(b, position, fromIndex);
    while (previous > 0) {
        if (dictSetKey(b, previous - 1, fromIndex) != key) {
            --previous;
            return true;
        }
        --previous;
    }
    previous = 0;
    return false;
}

int32_t DictSet::synonymCount(int book) {
    return dictSetCount(this->book(book), false);
}

bool DictSet::currentSetWord(const std::vector<DictPosition> &positions,
                             const std::vector<DictSelectionEntry> &selection, std::string &word) {
    bool found = false;
    for (int pass = 0; pass < 2; ++pass) {
        const bool fromIndex = pass == 0;
        for (std::size_t i = 0; i < selection.size() && i < positions.size(); ++i) {
            if (selection[i].kind != 1) {
                continue;
            }
            DictBook &b = book(selection[i].position);
            const int32_t p = fromIndex ? positions[i].idx : positions[i].synidx;
            if (p < 0 || p >= dictSetCount(b, fromIndex)) {
                continue;
            }
            const std::string key = dictSetKey(b, p, fromIndex);
            if (!found || dictIndexCompare(word.c_str(), key.c_str()) > 0) {
                word = key;
                found = true;
            }
        }
    }
    return found;
}

bool DictSet::stepSetToNextWord(const char *word, std::vector<DictPosition> &positions,
                                const std::vector<DictSelectionEntry> &selection,
                                std::string &out) {
    const std::size_t n = std::min(selection.size(), positions.size());
    if (word != nullptr) {
        for (std::size_t i = 0; i < n; ++i) {
            if (selection[i].kind == 1) {
                book(selection[i].position)
                    .index()
                    .lookup(word, positions[i].idx, positions[i].idx_suggest);
            }
        }
    }
    // The smallest word and where it came from.
    std::string smallest;
    std::size_t supplier = n;
    bool fromIndex = true;
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < n; ++i) {
            if (selection[i].kind != 1) {
                continue;
            }
            DictBook &b = book(selection[i].position);
            const int32_t p = pass == 0 ? positions[i].idx : positions[i].synidx;
            if (p < 0 || p >= dictSetCount(b, pass == 0)) {
                continue;
            }
            const std::string key = dictSetKey(b, p, pass == 0);
            if (supplier == n || dictIndexCompare(smallest.c_str(), key.c_str()) > 0) {
                smallest = key;
                supplier = i;
                fromIndex = pass == 0;
            }
        }
    }
    if (supplier == n) {
        return false;
    }
    for (int pass = 0; pass < 2; ++pass) {
        const bool index = pass == 0;
        for (std::size_t i = 0; i < n; ++i) {
            if (selection[i].kind != 1 || (i == supplier && index == fromIndex)) {
                continue;
            }
            DictBook &b = book(selection[i].position);
            int32_t &p = index ? positions[i].idx : positions[i].synidx;
            if (p >= 0 && p < dictSetCount(b, index) && dictSetKey(b, p, index) == smallest) {
                stepToNextDistinctEntry(selection[i].position, p, index);
            }
        }
    }
    int32_t &own = fromIndex ? positions[supplier].idx : positions[supplier].synidx;
    stepToNextDistinctEntry(selection[supplier].position, own, fromIndex);
    return currentSetWord(positions, selection, out);
}

bool DictSet::stepSetToPreviousWord(const char *word, std::vector<DictPosition> &positions,
                                    const std::vector<DictSelectionEntry> &selection,
                                    std::string &out) {
    const std::size_t n = std::min(selection.size(), positions.size());
    if (word != nullptr) {
        for (std::size_t i = 0; i < n; ++i) {
            if (selection[i].kind == 1) {
                book(selection[i].position)
                    .index()
                    .lookup(word, positions[i].idx, positions[i].idx_suggest);
            }
        }
    }
    std::string candidate;
    std::size_t supplier = n;
    bool fromIndex = true;
    int32_t supplierPrevious = 0;
    for (int pass = 0; pass < 2; ++pass) {
        const bool index = pass == 0;
        for (std::size_t i = 0; i < n; ++i) {
            if (selection[i].kind != 1) {
                continue;
            }
            DictBook &b = book(selection[i].position);
            const int32_t p = index ? positions[i].idx : positions[i].synidx;
            if (p != DictPagedFile::kNoPosition && (p <= 0 || p >= dictSetCount(b, index))) {
                continue;
            }
            if (p == DictPagedFile::kNoPosition && dictSetCount(b, index) == 0) {
                continue;
            }
            int32_t previous = 0;
            if (!stepToPreviousDistinctEntry(selection[i].position, p, previous, index)) {
                continue;
            }
            const std::string key = dictSetKey(b, previous, index);
            if (supplier == n || dictIndexCompare(candidate.c_str(), key.c_str()) < 0) {
                candidate = key;
                supplier = i;
                fromIndex = index;
                supplierPrevious = previous;
            }
        }
    }
    if (supplier == n) {
        return false;
    }
    for (int pass = 0; pass < 2; ++pass) {
        const bool index = pass == 0;
        for (std::size_t i = 0; i < n; ++i) {
            if (selection[i].kind != 1 || (i == supplier && index == fromIndex)) {
                continue;
            }
            DictBook &b = book(selection[i].position);
            int32_t &p = index ? positions[i].idx : positions[i].synidx;
            if (p != DictPagedFile::kNoPosition && (p <= 0 || p >= dictSetCount(b, index))) {
                continue;
            }
            int32_t previous = 0;
            if (dictSetCount(b, index) > 0 &&
                stepToPreviousDistinctEntry(selection[i].position, p, previous, index) &&
                dictSetKey(b, previous, index) == candidate) {
                p = previous;
            }
        }
    }
    (fromIndex ? positions[supplier].idx : positions[supplier].synidx) = supplierPrevious;
    out = candidate;
    return true;
}

bool DictSet::bestSetSuggestion(const std::string &word, const std::vector<DictPosition> &positions,
                                const std::vector<DictSelectionEntry> &selection,
                                std::string &out) {
    bool found = false;
    int best = -1;
    for (int pass = 0; pass < 2; ++pass) {
        const bool index = pass == 0;
        for (std::size_t i = 0; i < selection.size() && i < positions.size(); ++i) {
            if (selection[i].kind != 1) {
                continue;
            }
            DictBook &b = book(selection[i].position);
            const int32_t p = index ? positions[i].idx_suggest : positions[i].synidx_suggest;
            if (p < 0 || p >= dictSetCount(b, index)) {
                continue;
            }
            const std::string key = dictSetKey(b, p, index);
            const int measure = DictPagedFile::prefixLength(word.c_str(), key.c_str());
            if (!found || measure > best ||
                (measure == best && dictIndexCompare(out.c_str(), key.c_str()) > 0)) {
                out = key;
                best = measure;
                found = true;
            }
        }
    }
    return found;
}

const char *DictSet::resourcePathAt(int book, const std::string &key) {
    DictResourceStorage *storage = this->book(book).storage();
    return storage != nullptr ? storage->filePathFor(key) : nullptr;
}

const char *DictSet::resourceContentAt(int book, const std::string &key) {
    DictResourceStorage *storage = this->book(book).storage();
    return storage != nullptr ? storage->dataFor(key) : nullptr;
}

int DictSet::resourceStorageTypeAt(int book) {
    DictResourceStorage *storage = this->book(book).storage();
    return storage != nullptr ? storage->isFolder() : -1;
}
