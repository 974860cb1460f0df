#include "LanguageDetector.h"

#include "KXDir.h"
#include "KXFile.h"
#include "KXStatisticsBasedMatcher.h"
#include "KXStatisticsGenerator.h"
#include "LanguageList.h"

int byteOrderMarkFlag = 0;

namespace {

unsigned char defaultInterfaceLanguage() {
    // English, until the device records say otherwise.
    return 3;
}

const std::vector<std::string> ChineseFirst = {
    "zh_GBK",          "zh_GB18030",      "zh_BIG5",         "de_ISO-8859-1", "el_ISO-8859-7",
    "el_WINDOWS-1253", "en_US-ASCII",     "eo_ISO-8859-3",   "cs_IBM852",     "cs_ISO-8859-2",
    "cs_WINDOWS-1250", "lt_ISO-8859-13",  "lt_WINDOWS-1257", "ru_IBM866",     "ru_ISO-8859-5",
    "ru_KOI8-R",       "ru_WINDOWS-1251", "ru_MACCYRILLIC",  "uk_IBM855",     "uk_KOI8-U"};

const std::vector<std::string> WesternFirst = {
    "de_ISO-8859-1", "el_ISO-8859-7", "el_WINDOWS-1253", "en_US-ASCII",     "eo_ISO-8859-3",
    "cs_IBM852",     "cs_ISO-8859-2", "cs_WINDOWS-1250", "lt_ISO-8859-13",  "lt_WINDOWS-1257",
    "ru_IBM866",     "ru_ISO-8859-5", "ru_KOI8-R",       "ru_WINDOWS-1251", "ru_MACCYRILLIC",
    "uk_IBM855",     "uk_KOI8-U",     "zh_GBK",          "zh_GB18030",      "zh_BIG5"};

const std::vector<std::string> RussianFirst = {
    "ru_WINDOWS-1251", "cs_IBM852",     "cs_ISO-8859-2", "cs_WINDOWS-1250", "lt_ISO-8859-13",
    "lt_WINDOWS-1257", "ru_IBM866",     "ru_ISO-8859-5", "ru_KOI8-R",       "ru_MACCYRILLIC",
    "uk_IBM855",       "uk_KOI8-U",     "de_ISO-8859-1", "el_ISO-8859-7",   "el_WINDOWS-1253",
    "en_US-ASCII",     "eo_ISO-8859-3", "zh_GBK",        "zh_GB18030",      "zh_BIG5"};

const std::vector<std::string> AfterBigEndianMark = {"zh_UTF-16BE", "zh_UTF-16", "zh_UTF-8",
                                                     "vi_UCS-2LE", "vi_UCS-2BE"};
const std::vector<std::string> AfterLittleEndianMark = {"zh_UTF-16", "zh_UTF-16BE", "zh_UTF-8",
                                                        "vi_UCS-2LE", "vi_UCS-2BE"};
const std::vector<std::string> AfterUtf8Mark = {"zh_UTF-8", "zh_UTF-16BE", "zh_UTF-16",
                                                "vi_UCS-2LE", "vi_UCS-2BE"};
const std::vector<std::string> NoOrder;

bool startsWith(const char *buffer, int length, const char *mark, int markLength) {
    if (length < markLength) {
        return false;
    }
    for (int i = 0; i < markLength; ++i) {
        if (buffer[i] != mark[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

LanguageDetector::InterfaceLanguageFunction LanguageDetector::ourInterfaceLanguageFunction =
    defaultInterfaceLanguage;

void LanguageDetector::setInterfaceLanguageFunction(InterfaceLanguageFunction function) {
    ourInterfaceLanguageFunction = function != nullptr ? function : defaultInterfaceLanguage;
}

LanguageDetector::InterfaceLanguageFunction LanguageDetector::interfaceLanguageFunction() {
    return ourInterfaceLanguageFunction == defaultInterfaceLanguage ? nullptr
                                                                    : ourInterfaceLanguageFunction;
}

unsigned char LanguageDetector::interfaceLanguage() {
    return ourInterfaceLanguageFunction();
}

const std::vector<std::string> &LanguageDetector::entryOrder(int markFlag,
                                                             unsigned char interfaceLanguage) {
    switch (markFlag) {
    case 1:
        return AfterBigEndianMark;
    case 2:
        return AfterLittleEndianMark;
    case 3:
        return AfterUtf8Mark;
    default:
        break;
    }
    if (interfaceLanguage <= 1) {
        return ChineseFirst;
    }
    if ((interfaceLanguage >= 2 && interfaceLanguage <= 8) || interfaceLanguage == 11) {
        return WesternFirst;
    }
    if (interfaceLanguage == 10) {
        return RussianFirst;
    }
    return NoOrder;
}

KXSharedPtr<DetectedLanguage> LanguageDetector::entryLanguage(const std::string &entry,
                                                              bool afterMark) {
    const std::size_t underscore = entry.find('_');
    const std::string encoding =
        underscore == std::string::npos ? std::string() : entry.substr(underscore + 1);
    const std::string language = afterMark ? std::string("zh") : entry.substr(0, underscore);
    return KXSharedPtr<DetectedLanguage>(new DetectedLanguage(language, encoding));
}

bool LanguageDetector::matchExceeds(const KXSharedPtr<KXStatisticsBasedMatcher> &matcher,
                                    const KXStatistics &statistics, int threshold) {
    return matcher->criterion(statistics) > threshold;
}

KXSharedPtr<DetectedLanguage> LanguageDetector::detect(const char *buffer, int length,
                                                       int threshold) {
    KXSharedPtr<DetectedLanguage> result;
    const std::string archive = LanguageList::patternsArchive();
    KXSharedPtr<KXDir> directory = KXFile(archive).openDirectory(false);
    if (directory.isNull()) {
        return result;
    }
    if (length < 0 || (length > 0 && buffer == nullptr)) {
        length = 0;
    }

    KXKeyBasedStatistics statistics;
    {
        KXStatisticsGenerator generator("\r\n ");
        generator.generate(buffer, static_cast<std::size_t>(length), 3, statistics);
    }

    if (startsWith(buffer, length, "\xfe\xff", 2)) {
        byteOrderMarkFlag = 1;
    } else if (startsWith(buffer, length, "\xff\xfe", 2)) {
        byteOrderMarkFlag = 2;
    } else if (startsWith(buffer, length, "\xef\xbb\xbf", 3)) {
        byteOrderMarkFlag = 3;
    }

    const bool afterMark = byteOrderMarkFlag >= 1 && byteOrderMarkFlag <= 3;
    const std::vector<std::string> &order =
        entryOrder(afterMark ? byteOrderMarkFlag : 0, afterMark ? 0 : interfaceLanguage());

    KXSharedPtr<KXStatisticsBasedMatcher> matcher;
    for (const std::string &entry : order) {
        KXSharedPtr<DetectedLanguage> info = entryLanguage(entry, afterMark);
        // Entries are found inside the configured archive, wherever the
        // framework directory lies.
        matcher = KXSharedPtr<KXStatisticsBasedMatcher>(
            new KXStatisticsBasedMatcher(archive + ":" + entry, info));
        if (matchExceeds(matcher, statistics, threshold)) {
            result = matcher->info();
            break;
        }
    }
    return result;
}
