/*
 * Works on byte strings: folds paths, tests and joins strings, prints and reads numbers, and turns
 * language numbers into codes. Reading and printing a double share one "C" locale object, made on
 * first use and kept from then on, and both have a way round for when it could not be made. The
 * helpers that take a string by non-const reference change it in place; the others return a new
 * value.
 */
#include "KXStringUtil.h"

#include <cctype>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace {

// The "C" numeric conventions as a locale object of our own: a loader
// thread converts numbers while the GUI thread runs, so the process-wide
// locale must not be switched under it.
locale_t cNumericLocale() {
    static const locale_t locale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

// The size test comes first because compare throws when pos lies beyond the end; a text that would
// run past the end is simply no match.
bool startsWithAt(const std::string &str, std::size_t pos, const char *text, std::size_t length) {
    return str.size() >= pos + length && str.compare(pos, length, text) == 0;
}

} // namespace

std::string normalizeUnixPath(const std::string &path) {
    std::string result = path;
    // Goes first because the next loop would take a leading "." for a directory: "./../a" becomes
    // "../a" here, not "a".
    while (result.size() >= 2 && startsWithAt(result, 0, "./", 2)) {
        result.erase(0, 2);
    }
    for (std::size_t index; (index = result.find("/../")) != std::string::npos;) {
        // The search starts afresh after each removal, which can bring up a new match:
        // "a/b/../../c" gives "a/../c", then "c". Index 0 is kept apart because index - 1 would
        // wrap.
        const std::size_t previous = index == 0 ? std::string::npos : result.rfind('/', index - 1);
        if (previous == std::string::npos) {
            result.erase(0, index + 4);
        } else {
            // Spares the last slash of "/../" so that the parts stay joined: in "a/b/../c"
            // previous is 1 and index 3, five bytes go and "a/c" is left.
            result.erase(previous, index + 3 - previous);
        }
    }
    const std::size_t size = result.size();
    // A ".." at the very end has no slash after it, so the loop above does not match it: "a/b/.."
    // gives "a", and "a/.." the empty string.
    if (size >= 3 && startsWithAt(result, size - 3, "/..", 3)) {
        const std::size_t previous = size < 4 ? std::string::npos : result.rfind('/', size - 4);
        result.erase(previous == std::string::npos ? 0 : previous);
    }
    for (std::size_t index; (index = result.find("/./")) != std::string::npos;) {
        // Leaves the second slash, which may begin the next match, as in "a/././b".
        result.erase(index, 2);
    }
    while (result.size() >= 2 && startsWithAt(result, result.size() - 2, "/.", 2)) {
        result.erase(result.size() - 2);
    }
    for (std::size_t index; (index = result.find("//")) != std::string::npos;) {
        result.erase(index, 1);
    }
    return result;
}

bool stringStartsWith(const std::string &str, const std::string &prefix) {
    return str.size() >= prefix.size() && str.compare(0, prefix.size(), prefix) == 0;
}

bool stringEndsWith(const std::string &str, const std::string &suffix) {
    // Without the size test the subtraction would wrap for a suffix longer than the string.
    return str.size() >= suffix.size() &&
           str.compare(str.size() - suffix.size(), suffix.size(), suffix) == 0;
}

void appendStrings(std::string &target, const std::vector<std::string> &items) {
    std::size_t length = target.size();
    for (const std::string &item : items) {
        length += item.size();
    }
    target.reserve(length);
    for (const std::string &item : items) {
        target += item;
    }
}

void appendNumber(std::string &target, std::uint32_t number) {
    // Ten digits hold the largest 32-bit value, 4294967295. They are stored lowest first, 305 as
    // 5, 0, 3, and the second loop turns them round.
    char digits[10];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number != 0);
    while (count > 0) {
        target += digits[--count];
    }
}

void stripWhiteSpace(std::string &str) {
    std::size_t start = 0;
    // isspace is undefined for negative values other than EOF, hence the cast for bytes from 0x80
    // up.
    while (start < str.size() && std::isspace(static_cast<unsigned char>(str[start]))) {
        ++start;
    }
    str.erase(0, start);
    std::size_t end = str.size();
    while (end > 0 && std::isspace(static_cast<unsigned char>(str[end - 1]))) {
        --end;
    }
    str.erase(end);
}

std::string replaceFirstPlaceholder(const std::string &format, const std::string &value) {
    std::string result = format;
    const std::size_t index = result.find("%s");
    if (index != std::string::npos) {
        // The value is not searched again, so a "%s" inside it stays. A format without one comes
        // back unchanged.
        result.replace(index, 2, value);
    }
    return result;
}

double stringToDouble(const std::string &value, double defaultValue) {
    if (value.empty()) {
        return defaultValue;
    }
    const locale_t locale = cNumericLocale();
    if (locale == static_cast<locale_t>(nullptr)) {
        return std::strtod(value.c_str(), nullptr);
    }
    return strtod_l(value.c_str(), nullptr, locale);
}

std::string doubleToString(double value) {
    const locale_t locale = cNumericLocale();
    // uselocale changes the calling thread's locale only.
    const locale_t previous = locale == static_cast<locale_t>(nullptr) ? locale : uselocale(locale);
    char buffer[100];
    const int length = std::snprintf(buffer, sizeof(buffer), "%f", value);
    std::string result;
    // snprintf returns the length the whole text needs, and the closing zero takes a place too, so
    // 100 already means a cut. 1e200 needs 208 characters: it is printed again into 209 and
    // trimmed to 208.
    if (length >= static_cast<int>(sizeof(buffer))) {
        result.resize(static_cast<std::size_t>(length) + 1);
        std::snprintf(&result[0], result.size(), "%f", value);
        result.resize(static_cast<std::size_t>(length));
    } else if (length > 0) {
        result.assign(buffer, static_cast<std::size_t>(length));
    }
    // Null when no switch took place; otherwise the thread must get its own locale back before the
    // return.
    if (previous != static_cast<locale_t>(nullptr)) {
        uselocale(previous);
    }
    return result;
}

bool isRightToLeftLanguage(const std::string &languageCode) {
    return languageCode == "ar" || languageCode == "he";
}

namespace {

const std::string &otherLanguage() {
    static const std::string other = "other";
    return other;
}

// Primary language numbers of Windows language identifiers; null where
// the number names no language we know (26, 46 and 68 are decided apart).
const char *const PrimaryLanguages[] = {
    nullptr, "ar",    "bg",    "ca",    "zh",
    "cs",    "da",    "de",    "el",    "en", // 0-9
    "es",    "fi",    "fr",    "he",    "hu",
    "is",    "it",    "ja",    "ko",    "nl", // 10-19
    "no",    "pl",    "pt",    "rm",    "ro",
    "ru",    nullptr, "sk",    "sq",    "sv", // 20-29
    "th",    "tr",    "ur",    "id",    "uk",
    "be",    "sl",    "et",    "lv",    "lt", // 30-39
    "tg",    "fa",    "vi",    "hy",    "az",
    "eu",    nullptr, "mk",    nullptr, nullptr, // 40-49
    "tn",    nullptr, "xh",    "zu",    "af",
    "ka",    "fo",    "hi",    "mt",    "se", // 50-59
    "ga",    nullptr, "ms",    "kk",    "ky",
    "sw",    "tk",    "uz",    "tt",    "bn", // 60-69
    "pa",    "gu",    "or",    "ta",    "te",
    "kn",    "ml",    "as",    "mr",    "sa", // 70-79
    "mn",    "bo",    "cy",    "kh",    "lo",
    nullptr, "gl",    "kok",   "mni",   "sd", // 80-89
    "syr",   "si",    nullptr, "iu",    "am",
    "tzm",   "ks",    "ne",    "fy",    "ps", // 90-99
    "fil",   "dv",    nullptr, nullptr, "ha",
    nullptr, "yo",    "quz",   "ns",    "ba", // 100-109
    "lb",    "kl",    "ig",    nullptr, nullptr,
    "ti",    nullptr, nullptr, nullptr, nullptr, // 110-119
    "yi",    nullptr, "arn",   nullptr, "moh",
    nullptr, "be",    nullptr, "ug",    "mi", // 120-129
    "oc",    "co",    "gsw",   "sah",   "qut",
    "rw",    "wo",    nullptr, nullptr, nullptr, // 130-139
    "prs",   "mg",                               // 140-141
};

} // namespace

std::string languageByWindowsLanguageId(int primaryLanguage, int subLanguage) {
    // The mask also brings negative numbers into 0 to 255, so the table index cannot be negative:
    // 265 is taken as 9 and gives "en", -1 as 255, which lies beyond the table and gives "other".
    const int primary = primaryLanguage & 0xFF;
    const int sub = subLanguage & 0xFF;
    // 26 and 46 need the sub-language to pick a code. They are settled before the table, where
    // their null slots would give "other".
    if (primary == 26) {
        if (sub == 4 || sub == 16) {
            return "hr";
        }
        if (sub == 20 || sub == 32 || sub == 120) {
            return "bs";
        }
        return "sr";
    }
    if (primary == 46) {
        return sub == 8 ? "dsb" : "wen";
    }
    const int count = static_cast<int>(sizeof(PrimaryLanguages) / sizeof(PrimaryLanguages[0]));
    if (primary < count && PrimaryLanguages[primary] != nullptr) {
        return PrimaryLanguages[primary];
    }
    return otherLanguage();
}
