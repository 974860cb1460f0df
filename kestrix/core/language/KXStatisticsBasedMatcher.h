#ifndef KXSTATISTICSBASEDMATCHER_H
#define KXSTATISTICSBASEDMATCHER_H

#include <cstdint>
#include <string>

#include "KXArrayBasedStatistics.h"
#include "KXLanguageMatcher.h"

// Scores a text against the stored statistics of one language and encoding.
class KXStatisticsBasedMatcher : public KXLanguageMatcher {
public:
    KXStatisticsBasedMatcher(const std::string &fileName,
                             const KXSharedPtr<DetectedLanguage> &info);
    ~KXStatisticsBasedMatcher() override;

    // The correlation with the pattern; a matcher whose pattern could not be
    // read scores the lowest value, so that it never passes a threshold.
    std::int32_t criterion(const KXStatistics &statistics) const;

    const KXSharedPtr<KXArrayBasedStatistics> &patternStatistics() const { return myStatistics; }

    static const std::int32_t NoPatternCriterion;

private:
    KXSharedPtr<KXArrayBasedStatistics> myStatistics;
};

#endif // KXSTATISTICSBASEDMATCHER_H
