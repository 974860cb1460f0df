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

// Japanese is tried first in every order: the other patterns know no
// Japanese, and the English one answered for Shift_JIS text, whose trail
// bytes are ASCII letters, while the Japanese patterns hold double-byte
// characters no other text has and stay silent on every other.
const std::vector<std::string> ChineseFirst = {
    "ja_SHIFT_JIS",  "ja_EUC-JP",     "zh_GBK",          "zh_GB18030",      "zh_BIG5",
    "de_ISO-8859-1", "el_ISO-8859-7", "el_WINDOWS-1253", "en_US-ASCII",     "eo_ISO-8859-3",
    "cs_IBM852",     "cs_ISO-8859-2", "cs_WINDOWS-1250", "lt_ISO-8859-13",  "lt_WINDOWS-1257",
    "ru_IBM866",     "ru_ISO-8859-5", "ru_KOI8-R",       "ru_WINDOWS-1251", "ru_MACCYRILLIC",
    "uk_IBM855",     "uk_KOI8-U"};

const std::vector<std::string> WesternFirst = {
    "ja_SHIFT_JIS",    "ja_EUC-JP",       "de_ISO-8859-1", "el_ISO-8859-7", "el_WINDOWS-1253",
    "en_US-ASCII",     "eo_ISO-8859-3",   "cs_IBM852",     "cs_ISO-8859-2", "cs_WINDOWS-1250",
    "lt_ISO-8859-13",  "lt_WINDOWS-1257", "ru_IBM866",     "ru_ISO-8859-5", "ru_KOI8-R",
    "ru_WINDOWS-1251", "ru_MACCYRILLIC",  "uk_IBM855",     "uk_KOI8-U",     "zh_GBK",
    "zh_GB18030",      "zh_BIG5"};

const std::vector<std::string> RussianFirst = {
    "ja_SHIFT_JIS",    "ja_EUC-JP",       "ru_WINDOWS-1251", "cs_IBM852",     "cs_ISO-8859-2",
    "cs_WINDOWS-1250", "lt_ISO-8859-13",  "lt_WINDOWS-1257", "ru_IBM866",     "ru_ISO-8859-5",
    "ru_KOI8-R",       "ru_MACCYRILLIC",  "uk_IBM855",       "uk_KOI8-U",     "de_ISO-8859-1",
    "el_ISO-8859-7",   "el_WINDOWS-1253", "en_US-ASCII",     "eo_ISO-8859-3", "zh_GBK",
    "zh_GB18030",      "zh_BIG5"};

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

// Windows-1251 and Mac Cyrillic place the small letters from a to yu
// alike, and a text is mostly small letters, so its statistics correlate
// with the patterns of both much as they would with one; they part in the
// capitals, ya, yo and the letters of Ukrainian (i, yi, ye and ghe with
// upturn stand at 0xB3, 0xBF, 0xBA and 0xB4 in windows-1251, where Mac
// Cyrillic has a sign, a letter of another alphabet and its i). The
// patterns are made from Russian text, which has none of the Ukrainian
// letters: a Ukrainian text in windows-1251 correlated more with the Mac
// Cyrillic pattern, for whose text capitals and ya are elsewhere. Of the
// two, the text is read in the one that breaks fewer of its words: a byte
// above ASCII between two letters is a letter in a text read right
// (Ukrainian i is, in windows-1251, and the sign Mac Cyrillic has there is
// not), while signs stand between words or beside one (a dash, quotes).
// Each encoding's letters at 0x80 to 0xFF, one bit a byte, are those the
// converters the books are read with decode.
struct CyrillicTwin {
    const char *encoding;
    unsigned char letters[16];
    // The Ukrainian letters the pattern's Russian text lacks: capital and
    // small i, yi, ye and ghe with upturn.
    unsigned char ukrainian[8];
};

const CyrillicTwin CyrillicTwins[] = {
    {"WINDOWS-1251",
     // 80-81 83 8A 8C-90 9A 9C-9F A1-A3 A5 A8 AA AF B2-B5 B8 BA BC-FF
     {0x0B, 0xF4, 0x01, 0xF4, 0x2E, 0x85, 0x3C, 0xF5, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
      0xFF},
     {0xA5, 0xB4, 0xAA, 0xBA, 0xAF, 0xBF, 0xB2, 0xB3}},
    {"MACCYRILLIC",
     // 80-9F A2 A7 AB-AC AE-AF B4-C1 C4 CB-CF D8-DB DD-FE
     {0xFF, 0xFF, 0xFF, 0xFF, 0x84, 0xD8, 0xF0, 0xFF, 0x13, 0xF8, 0x00, 0xEF, 0xFF, 0xFF, 0xFF,
      0x7F},
     {0xA2, 0xB6, 0xB8, 0xB9, 0xBA, 0xBB, 0xA7, 0xB4}},
};

bool isTwinLetter(const CyrillicTwin &twin, unsigned char byte) {
    const unsigned at = byte - 0x80u;
    return byte >= 0x80 && (twin.letters[at / 8] & (1u << (at % 8))) != 0;
}

const CyrillicTwin *cyrillicTwin(const std::string &encoding) {
    for (const CyrillicTwin &twin : CyrillicTwins) {
        if (encoding == twin.encoding) {
            return &twin;
        }
    }
    return nullptr;
}

// The twin that breaks fewer of the text's words (the matched one when
// neither does), and its language: Ukrainian when a hundredth of the
// text's bytes above ASCII are letters Russian lacks.
KXSharedPtr<DetectedLanguage> readCyrillicTwin(const char *buffer, int length,
                                               const KXSharedPtr<DetectedLanguage> &matched) {
    const CyrillicTwin *twin = cyrillicTwin(matched->encoding);
    if (twin == nullptr) {
        return matched;
    }
    // Per twin: the bytes inside words that are no letters in it.
    std::size_t breaks[2] = {0, 0};
    std::size_t ukrainian[2] = {0, 0};
    std::size_t high = 0;
    const auto isLetter = [](const CyrillicTwin &twin, unsigned char byte) {
        return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
               isTwinLetter(twin, byte);
    };
    for (int i = 0; i < length; ++i) {
        const unsigned char byte = static_cast<unsigned char>(buffer[i]);
        if (byte < 0x80) {
            continue;
        }
        ++high;
        for (int k = 0; k < 2; ++k) {
            const CyrillicTwin &candidate = CyrillicTwins[k];
            for (const unsigned char letter : candidate.ukrainian) {
                ukrainian[k] += byte == letter ? 1 : 0;
            }
            if (i > 0 && i + 1 < length &&
                isLetter(candidate, static_cast<unsigned char>(buffer[i - 1])) &&
                isLetter(candidate, static_cast<unsigned char>(buffer[i + 1]))) {
                breaks[k] += isTwinLetter(candidate, byte) ? 0 : 1;
            }
        }
    }
    const int matchedAt = twin == &CyrillicTwins[0] ? 0 : 1;
    const int chosen = breaks[1 - matchedAt] < breaks[matchedAt] ? 1 - matchedAt : matchedAt;
    const bool isUkrainian = ukrainian[chosen] * 100 >= high && ukrainian[chosen] > 0;
    if (chosen == matchedAt && !isUkrainian) {
        return matched;
    }
    return KXSharedPtr<DetectedLanguage>(new DetectedLanguage(
        isUkrainian ? std::string("uk") : matched->language, CyrillicTwins[chosen].encoding));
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
            result =
                afterMark ? matcher->info() : readCyrillicTwin(buffer, length, matcher->info());
            break;
        }
    }
    return result;
}
