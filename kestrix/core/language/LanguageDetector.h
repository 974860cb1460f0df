#ifndef LANGUAGEDETECTOR_H
#define LANGUAGEDETECTOR_H

#include <cstdint>
#include <string>
#include <vector>

#include "DetectedLanguage.h"
#include "KXSharedPtr.h"
#include "KXStatistics.h"

class KXStatisticsBasedMatcher;

// 0 no byte-order mark seen, 1 FE FF, 2 FF FE, 3 EF BB BF. The detector sets
// it when it finds a mark and never clears it; the caller clears it before
// each detection.
extern int byteOrderMarkFlag;

// Guesses the language and encoding of a text from its byte-order mark and
// its 3-byte sequence statistics: the first stored pattern, in an order
// chosen by the mark or by the interface language, that correlates above
// the threshold wins.
class LanguageDetector {
public:
    // The device's interface language index (0 and 1 Chinese, 2 to 8 and 11
    // Western European, 10 Russian). The device records install their own.
    using InterfaceLanguageFunction = unsigned char (*)();
    static void setInterfaceLanguageFunction(InterfaceLanguageFunction function);
    // The installed function; null while none is (the detector then takes
    // English).
    static InterfaceLanguageFunction interfaceLanguageFunction();
    static unsigned char interfaceLanguage();

    // The criterion a pair must exceed when a book is described: the
    // correlation squared, in millionths. The patterns (data/language) are
    // made for it: each keeps what sets its text apart, so a text correlates
    // a little with its own pattern and not at all with the others.
    static constexpr int PatternThreshold = 1500;

    LanguageDetector() = default;

    KXSharedPtr<DetectedLanguage> detect(const char *buffer, int length, int threshold);

    static bool matchExceeds(const KXSharedPtr<KXStatisticsBasedMatcher> &matcher,
                             const KXStatistics &statistics, int threshold);

    // The entries tried after a mark (flag 1 to 3) or, with flag 0, for the
    // interface language; empty when there is nothing to try.
    static const std::vector<std::string> &entryOrder(int markFlag,
                                                      unsigned char interfaceLanguage);
    // The pair an entry stands for: after a mark always "zh".
    static KXSharedPtr<DetectedLanguage> entryLanguage(const std::string &entry, bool afterMark);

private:
    static InterfaceLanguageFunction ourInterfaceLanguageFunction;
};

#endif // LANGUAGEDETECTOR_H
