#include "KXStatisticsBasedMatcher.h"

#include <limits>

#include "KXStatisticsXMLReader.h"

const std::int32_t KXStatisticsBasedMatcher::NoPatternCriterion =
    std::numeric_limits<std::int32_t>::min();

KXStatisticsBasedMatcher::KXStatisticsBasedMatcher(const std::string &fileName,
                                                   const KXSharedPtr<DetectedLanguage> &info)
    : KXLanguageMatcher(info) {
    // A reader holds a parser and its buffer: it is made only for a pattern
    // not read before.
    if (!KXStatisticsXMLReader::cachedStatistics(fileName, myStatistics)) {
        KXStatisticsXMLReader reader;
        myStatistics = reader.readStatistics(fileName);
    }
}

KXStatisticsBasedMatcher::~KXStatisticsBasedMatcher() {
    myStatistics.reset();
}

std::int32_t KXStatisticsBasedMatcher::criterion(const KXStatistics &statistics) const {
    if (myStatistics.isNull()) {
        return NoPatternCriterion;
    }
    return KXStatistics::correlation(statistics, *myStatistics);
}
