#ifndef LEGACYBOOKOPTIONS_H
#define LEGACYBOOKOPTIONS_H

#include <string>

#include "KXIntegerRangeOption.h"
#include "KXStringOption.h"

// The older form of a book's description: options of category "books",
// one group per book file path.
class LegacyBookOptions {
public:
    explicit LegacyBookOptions(const std::string &path);

    void reset();
    void assign(const LegacyBookOptions &other);
    bool isComplete() const;

    KXStringOption authorDisplayNameOption;
    KXStringOption authorSortKeyOption;
    KXStringOption titleOption;
    KXStringOption sequenceOption;
    KXIntegerRangeOption numberInSequenceOption;
    KXStringOption languageOption;
    KXStringOption encodingOption;
    KXStringOption tagListOption;
};

#endif // LEGACYBOOKOPTIONS_H
