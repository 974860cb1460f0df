#ifndef DICTSET_H
#define DICTSET_H

#include <memory>
#include <string>
#include <vector>

#include "DictBook.h"
#include "DictPosition.h"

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

    // Look-ups over a selection of the set's dictionaries (entries of kind
    // 1), each with its position record (entry i of positions). Words are
    // copied out.
    // Exactly, else by the similar-word rules.
    bool lookupExactOrSimilar(const std::string &word, int32_t &idx, int32_t &idxSuggest, int book);
    // The smallest word at the current positions.
    bool currentSetWord(const std::vector<DictPosition> &positions,
                        const std::vector<DictSelectionEntry> &selection, std::string &word);
    // The next (previous) word of the merged list; word, when given, is
    // looked up first. Moves the positions.
    bool stepSetToNextWord(const char *word, std::vector<DictPosition> &positions,
                           const std::vector<DictSelectionEntry> &selection, std::string &out);
    bool stepSetToPreviousWord(const char *word, std::vector<DictPosition> &positions,
                               const std::vector<DictSelectionEntry> &selection, std::string &out);
    // The suggested word sharing the longest prefix with word.
    bool bestSetSuggestion(const std::string &word, const std::vector<DictPosition> &positions,
                           const std::vector<DictSelectionEntry> &selection, std::string &out);
    // Positions in one dictionary's index (fromIndex) or synonym file: the
    // next entry with another key, or -100.
    void stepToNextDistinctEntry(int book, int32_t &position, bool fromIndex);
    // The previous entry with another key; false at the start.
    bool stepToPreviousDistinctEntry(int book, int32_t position, int32_t &previous, bool fromIndex);
    int32_t synonymCount(int book);
    // The dictionary's resources: a path, contents (never), its form (-1
    // without resources).
    const char *resourcePathAt(int book, const std::string &key);
    const char *resourceContentAt(int book, const std::string &key);
    int resourceStorageTypeAt(int book);

    // The collation hooks of this system: a function number other than 0
    // and the whole set always fail; freeing does nothing.
    static int initCollateFunction(int function) { return function; }
    static int initCollateFunctions() { return 1; }
    static void freeCollateFunctions() {}

private:
    void setUpCollation();
    void lookUpInSelection(const char *word, std::vector<DictPosition> &positions,
                           const std::vector<DictSelectionEntry> &selection);
    bool usable(int book, int32_t position, bool fromIndex);
    bool smallestSetWord(const std::vector<DictPosition> &positions,
                         const std::vector<DictSelectionEntry> &selection, std::string &word,
                         std::size_t &supplier, bool &fromIndex);

    int collationLevel_;
    int collateFunction_;
    std::vector<std::unique_ptr<DictBook>> books_;
    bool writeCacheFiles_;
};

#endif // DICTSET_H
