#include "DictCollation.h"

#include <cstring>
#include <strings.h>

#include "DictIndex.h"

int DictCollation::compareCollated(const char *a, const char *b, int function) {
    (void)function;
    const int c = dictAsciiCasecmp(a, b);
    return c != 0 ? c : std::strcmp(a, b);
}

bool DictCollation::usesOwnOrder(int level, int serverFunction) {
    return level == 0 || (level != 1 && serverFunction == 0);
}

int DictCollation::compareIndexOrder(const char *a, const char *b, int level, int setFunction,
                                     int serverFunction) {
    if (usesOwnOrder(level, serverFunction)) {
        return dictIndexCompare(a, b);
    }
    return compareCollated(a, b, level == 1 ? setFunction : serverFunction - 1);
}

int DictCollation::compareIgnoringCase(const char *a, const char *b, int level, int setFunction,
                                       int serverFunction) {
    if (usesOwnOrder(level, serverFunction)) {
        return strcasecmp(a, b);
    }
    return dictAsciiCasecmp(a, b) == 0
               ? 0
               : compareCollated(a, b, level == 1 ? setFunction : serverFunction - 1);
}

bool DictCollation::isPureAscii(const char *word) {
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(word); *p != 0; ++p) {
        if (*p >= 0x80) {
            return false;
        }
    }
    return true;
}

bool DictCollation::lookup(const DictIndex &index, const char *key, int32_t &idx,
                           int32_t &idxSuggest, int level, int serverFunction) {
    if (usesOwnOrder(level, serverFunction)) {
        return index.lookup(key, idx, idxSuggest);
    }
    return false;
}

std::string DictCollation::wordAt(const DictIndex &index, int32_t position, int level,
                                  int serverFunction) {
    if (usesOwnOrder(level, serverFunction)) {
        return index.key(position);
    }
    return std::string();
}

int32_t DictCollation::indexToOrig(int32_t position, int level, int serverFunction) {
    if (usesOwnOrder(level, serverFunction) || position == DictIndex::kNoPosition) {
        return position;
    }
    return DictIndex::kNoPosition;
}

int32_t DictCollation::synonymIndexToOrig(int32_t position, int level, int serverFunction) {
    return position == -1 ? -1 : indexToOrig(position, level, serverFunction);
}
