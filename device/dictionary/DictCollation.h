#ifndef DICTCOLLATION_H
#define DICTCOLLATION_H

#include <cstdint>
#include <string>

class DictIndex;

// How keys are compared and reached by collation level: level 0 (and level
// 2 with server function 0) is the index order of the files themselves;
// level 1, and level 2 with a server function 1 to 21, would go through
// collation files, which this system never builds: there a look-up finds
// nothing and a position maps to none.
struct DictCollation {
    // Index order, or the order of a collation function.
    static int compareIndexOrder(const char *a, const char *b, int level, int setFunction,
                                 int serverFunction);
    // Zero when a and b are equal ignoring ASCII case (level 0 and level 2
    // with server function 0); otherwise by the collation function.
    static int compareIgnoringCase(const char *a, const char *b, int level, int setFunction,
                                   int serverFunction);
    // A collation function's order: its comparison, ties broken by bytes.
    // No function orders differently from the index in this system.
    static int compareCollated(const char *a, const char *b, int function);
    static bool isPureAscii(const char *word);
    // The index file's own order serves levels 0 and 2 with function 0.
    static bool usesOwnOrder(int level, int serverFunction);
    static bool lookup(const DictIndex &index, const char *key, int32_t &idx, int32_t &idxSuggest,
                       int level, int serverFunction);
    // The key at position, copied; empty without a collation file.
    static std::string wordAt(const DictIndex &index, int32_t position, int level,
                              int serverFunction);
    // A collated position in the index file's own order.
    static int32_t indexToOrig(int32_t position, int level, int serverFunction);
    // The same for a synonym position (-1 passes unchanged too).
    static int32_t synonymIndexToOrig(int32_t position, int level, int serverFunction);
};

#endif // DICTCOLLATION_H
