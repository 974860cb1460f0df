#ifndef DICTSET_H
#define DICTSET_H

#include <memory>
#include <string>
#include <vector>

#include "DictBook.h"

// The loaded dictionaries in the order their information files were given,
// with the settings each is loaded with. A dictionary's position in the set
// is the number every look-up takes.
class DictSet {
public:
    // Collation levels other than 0 set up collation functions this system
    // does not have: the set-up reports failure with one line.
    DictSet(bool writeCacheFiles, int collationLevel, int collateFunction);
    ~DictSet();
    DictSet(const DictSet &) = delete;
    DictSet &operator=(const DictSet &) = delete;

    // Loads one dictionary and appends it; false (nothing appended) when
    // it cannot be used.
    bool loadDictionary(const std::string &ifoPath);
    // Each path in order; failed ones are left out.
    void loadDictionaries(const std::vector<std::string> &ifoPaths);
    // The set becomes the dictionaries of the list, in its order. With the
    // same collation settings, dictionaries already loaded from a path are
    // kept as they are; other settings reload everything.
    void reloadDictionaries(const std::vector<std::string> &ifoPaths, int collationLevel,
                            int collateFunction);
    // The first dictionary loaded from exactly path.
    bool findDictByIfo(const std::string &ifoPath, int &position) const;

    int size() const { return static_cast<int>(books_.size()); }
    DictBook &book(int position) { return *books_[static_cast<std::size_t>(position)]; }
    int collationLevel() const { return collationLevel_; }
    int collateFunction() const { return collateFunction_; }
    bool writeCacheFiles() const { return writeCacheFiles_; }

    // The collation hooks of this system: a function number other than 0
    // and the whole set always fail; freeing does nothing.
    static int initCollateFunction(int function) { return function; }
    static int initCollateFunctions() { return 1; }
    static void freeCollateFunctions() {}

private:
    void setUpCollation();

    int collationLevel_;
    int collateFunction_;
    std::vector<std::unique_ptr<DictBook>> books_;
    bool writeCacheFiles_;
};

#endif // DICTSET_H
