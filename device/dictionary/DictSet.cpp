/*
 * Keeps the loaded dictionaries in one vector and presents a selection of them as a single merged
 * word list. Each dictionary offers its index and, where present, its synonym file, and the
 * caller's DictPosition records hold where each of these stands. Stepping compares the keys at
 * those positions and moves the entries sharing the chosen word together, so a word found in
 * several dictionaries comes out once. Selection entries refer to dictionaries by their place in
 * the vector, so a reload can make selections and positions held by callers out of date.
 */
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
    // The dictionaries go before the collation functions, so none is still loaded when those are
    // freed.
    books_.clear();
    freeCollateFunctions();
}

void DictSet::setUpCollation() {
    // Level 1 passes the function number to the hook, so function 0 succeeds silently while
    // function 3 returns 3 and logs the line. A failure is only logged: the settings stay as given
    // and loading goes on.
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
    // Appending only after a successful load keeps the positions of the other dictionaries
    // unbroken.
    books_.push_back(std::move(book));
    return true;
}

void DictSet::loadDictionaries(const std::vector<std::string> &ifoPaths) {
    for (const std::string &path : ifoPaths) {
        // The result is dropped, so a position in the set need not match the place in the list: if
        // the second of three paths fails, the third dictionary stands at position 1.
        loadDictionary(path);
    }
}

void DictSet::reloadDictionaries(const std::vector<std::string> &ifoPaths, int collationLevel,
                                 int collateFunction) {
    if (collationLevel == collationLevel_ && collateFunction == collateFunction_) {
        std::vector<std::unique_ptr<DictBook>> aside;
        // The old dictionaries wait in a local vector while books_ is rebuilt in list order. Those
        // not claimed by a path are destroyed when it goes out of scope.
        aside.swap(books_);
        for (const std::string &path : ifoPaths) {
            bool kept = false;
            for (std::unique_ptr<DictBook> &book : aside) {
                // A dictionary already moved out leaves a null pointer behind, hence the test
                // before ifoPath(). A path listed twice therefore reuses one loaded dictionary
                // once, and the second mention is loaded afresh unless the old set held it twice
                // too.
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
    // With new settings nothing is reused: the set is emptied first, then the settings are stored
    // and set up before any dictionary is loaded under them.
    books_.clear();
    collationLevel_ = collationLevel;
    collateFunction_ = collateFunction;
    setUpCollation();
    loadDictionaries(ifoPaths);
}

// Compares the path text itself, so another spelling of the same file is not found. position is
// left untouched when the result is false.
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

// idx and idxSuggest are first filled by the exact search; the similar-word search runs only when
// that fails and is handed the same two variables.
bool DictSet::lookupExactOrSimilar(const std::string &word, int32_t &idx, int32_t &idxSuggest,
                                   int book) {
    if (this->book(book).index().lookup(word.c_str(), idx, idxSuggest)) {
        return true;
    }
    return DictLei::lookupSimilarWord(this->book(book).index(), word, idx, idxSuggest);
}

// Equal keys may follow one another, so the step skips the whole run and lands on the first entry
// of the next one. With keys a, a, b, position 0 moves over 1 to 2; from 2 no other key follows
// and the position becomes kNoPosition.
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
    // Past the end, the previous entry is the last one. On an empty file this would give -1 with
    // true, so the caller checks the count first.
    if (position == DictPagedFile::kNoPosition) {
        previous = dictSetCount(b, fromIndex) - 1;
        return true;
    }
    // Walks back to the last entry of the preceding run, not its first: with keys a, a, b,
    // position 2 gives 1. When the start is reached without meeting another key, previous is 0 and
    // the result false.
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

namespace {

// Visits the index positions, then the synonym positions, of the kind-1
// entries of a selection: visit(entry, fromIndex, position).
template <class Positions, class Visit>
void dictSetEachPosition(Positions &positions, const std::vector<DictSelectionEntry> &selection,
                         Visit visit) {
    // Entry i of the selection belongs to entry i of the positions, so the shorter of the two
    // vectors sets the limit.
    const std::size_t n = std::min(selection.size(), positions.size());
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < n; ++i) {
            if (selection[i].kind == 1) {
                visit(i, pass == 0, pass == 0 ? positions[i].idx : positions[i].synidx);
            }
        }
    }
}

} // namespace

// Only the index fields are refreshed here; the synonym fields keep what the caller put there. A
// null word leaves every position as it stands, which lets a caller continue from the last step.
void DictSet::lookUpInSelection(const char *word, std::vector<DictPosition> &positions,
                                const std::vector<DictSelectionEntry> &selection) {
    if (word == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < selection.size() && i < positions.size(); ++i) {
        if (selection[i].kind == 1) {
            book(selection[i].position)
                .index()
                .lookup(word, positions[i].idx, positions[i].idx_suggest);
        }
    }
}

// Both markers, -1 and -100, are negative and so fail the first test. A missing synonym file
// counts as zero entries, so none of its positions passes.
bool DictSet::usable(int book, int32_t position, bool fromIndex) {
    return position >= 0 && position < dictSetCount(this->book(book), fromIndex);
}

bool DictSet::currentSetWord(const std::vector<DictPosition> &positions,
                             const std::vector<DictSelectionEntry> &selection, std::string &word) {
    std::size_t supplier = 0;
    bool fromIndex = true;
    return smallestSetWord(positions, selection, word, supplier, fromIndex);
}

// Besides the word it reports which entry and which of its two files supplied it, so that stepping
// can move that position. The outputs are written only when some position is usable.
bool DictSet::smallestSetWord(const std::vector<DictPosition> &positions,
                              const std::vector<DictSelectionEntry> &selection, std::string &word,
                              std::size_t &supplier, bool &fromIndex) {
    bool found = false;
    dictSetEachPosition(positions, selection, [&](std::size_t i, bool index, int32_t p) {
        const int b = selection[i].position;
        if (!usable(b, p, index)) {
            return;
        }
        const std::string key = dictSetKey(book(b), p, index);
        // Ties keep the earlier word.
        if (!found || dictIndexCompare(word.c_str(), key.c_str()) > 0) {
            word = key;
            supplier = i;
            fromIndex = index;
            found = true;
        }
    });
    return found;
}

bool DictSet::stepSetToNextWord(const char *word, std::vector<DictPosition> &positions,
                                const std::vector<DictSelectionEntry> &selection,
                                std::string &out) {
    lookUpInSelection(word, positions, selection);
    std::string smallest;
    std::size_t supplier = 0;
    bool fromIndex = true;
    if (!smallestSetWord(positions, selection, smallest, supplier, fromIndex)) {
        return false;
    }
    // Every other entry standing on the word moves past it, then the
    // supplier.
    dictSetEachPosition(positions, selection, [&](std::size_t i, bool index, int32_t &p) {
        const int b = selection[i].position;
        if ((i != supplier || index != fromIndex) && usable(b, p, index) &&
            dictSetKey(book(b), p, index) == smallest) {
            stepToNextDistinctEntry(b, p, index);
        }
    });
    // The supplier was left out of the loop above and moves here, exactly once.
    int32_t &own = fromIndex ? positions[supplier].idx : positions[supplier].synidx;
    stepToNextDistinctEntry(selection[supplier].position, own, fromIndex);
    // After the moves, the smallest remaining word is the next one. False here means the end of
    // the merged list, with the positions already moved.
    return currentSetWord(positions, selection, out);
}

// The mirror of the forward step: each position is asked for its previous distinct key, and the
// largest of these is the answer. With two dictionaries on \"cat\" whose previous keys are \"bat\"
// and \"car\", the result is \"car\"; only the second moves, and the first stays on \"cat\" ready
// for a later forward step.
bool DictSet::stepSetToPreviousWord(const char *word, std::vector<DictPosition> &positions,
                                    const std::vector<DictSelectionEntry> &selection,
                                    std::string &out) {
    lookUpInSelection(word, positions, selection);
    // The previous distinct entry of a position (-100 counts: the last
    // entry); none for positions at the start or outside the file.
    auto previousOf = [&](int b, int32_t p, bool index, int32_t &previous) {
        if (p == DictPagedFile::kNoPosition) {
            return dictSetCount(book(b), index) > 0 &&
                   stepToPreviousDistinctEntry(b, p, previous, index);
        }
        return p > 0 && usable(b, p, index) && stepToPreviousDistinctEntry(b, p, previous, index);
    };
    std::string candidate;
    // The size of positions is no valid entry number, so it serves as the mark for no supplier
    // yet.
    std::size_t supplier = positions.size();
    bool fromIndex = true;
    int32_t supplierPrevious = 0;
    dictSetEachPosition(positions, selection, [&](std::size_t i, bool index, int32_t p) {
        const int b = selection[i].position;
        int32_t previous = 0;
        if (!previousOf(b, p, index, previous)) {
            return;
        }
        const std::string key = dictSetKey(book(b), previous, index);
        if (supplier == positions.size() || dictIndexCompare(candidate.c_str(), key.c_str()) < 0) {
            candidate = key;
            supplier = i;
            fromIndex = index;
            supplierPrevious = previous;
        }
    });
    if (supplier == positions.size()) {
        // No position has anything before it; out and the stepped positions are left alone.
        return false;
    }
    dictSetEachPosition(positions, selection, [&](std::size_t i, bool index, int32_t &p) {
        const int b = selection[i].position;
        int32_t previous = 0;
        // Other files whose previous key is the same word move back as well; left behind, they
        // would be out of step with the supplier on the next move.
        if ((i != supplier || index != fromIndex) && previousOf(b, p, index, previous) &&
            dictSetKey(book(b), previous, index) == candidate) {
            p = previous;
        }
    });
    (fromIndex ? positions[supplier].idx : positions[supplier].synidx) = supplierPrevious;
    out = candidate;
    return true;
}

// Ranks the suggested entries by the length of the prefix shared with the word; among equal
// lengths the smaller key in index order wins. For \"card\", a shared \"car\" (3) beats a shared
// \"ca\" (2) whichever comes first. out doubles as the best key so far and is written only when a
// suggestion exists.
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
            // Suggestion fields may hold a negative marker, and a dictionary without synonyms
            // counts zero entries; both are passed over.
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

// Null covers both a dictionary without resources and one whose resources are in the database
// form.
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
