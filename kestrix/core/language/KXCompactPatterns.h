#ifndef KXCOMPACTPATTERNS_H
#define KXCOMPACTPATTERNS_H

#include <string>

#include "KXArrayBasedStatistics.h"

// The patterns of an archive "X.zip" as the detector holds them once read,
// kept in "X.keys" beside it (data/language/compact.py writes it): a
// detection copies each pattern it tries instead of inflating and parsing
// its XML, which cost a book with no recognised text 170 million
// instructions.
class KXCompactPatterns {
public:
    // The statistics of the entry of the archive at fileName
    // ("X.zip:entry"), exactly as the XML reader reads them; null when
    // there is no compact file, the entry is not in it or is damaged, so
    // that the archive is read instead.
    static KXSharedPtr<KXArrayBasedStatistics> read(const std::string &fileName);
};

#endif // KXCOMPACTPATTERNS_H
