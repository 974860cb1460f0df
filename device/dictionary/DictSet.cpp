#include "DictSet.h"

#include <cstdio>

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
