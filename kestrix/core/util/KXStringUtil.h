#ifndef KXSTRINGUTIL_H
#define KXSTRINGUTIL_H

#include <cstdint>
#include <string>
#include <vector>

// Byte-string helpers of the engine: paths, prefixes, numbers and language
// codes. Strings hold UTF-8; nothing here validates it.

// Folds "./", "/./", "/../" and "//" of a path inside an archive; leading
// "../" components stay.
std::string normalizeUnixPath(const std::string &path);

bool stringStartsWith(const std::string &str, const std::string &prefix);
bool stringEndsWith(const std::string &str, const std::string &suffix);

// Appends the items in order, reserving the final length once.
void appendStrings(std::string &target, const std::vector<std::string> &items);
// Appends the decimal digits of the number ("0" for zero).
void appendNumber(std::string &target, std::uint32_t number);

// Removes leading and trailing bytes that isspace accepts.
void stripWhiteSpace(std::string &str);

// The format with its first "%s" replaced by the value.
std::string replaceFirstPlaceholder(const std::string &format, const std::string &value);

// Numbers are read and written with "." as decimal point whatever the
// process's locale is; the process's locale is left alone.
// The empty string gives the default; other text gives the value of its
// leading numeric part (0.0 when there is none).
double stringToDouble(const std::string &value, double defaultValue);
// Fixed notation with six decimals ("0.500000").
std::string doubleToString(double value);

// True for "ar" and "he".
bool isRightToLeftLanguage(const std::string &languageCode);
// The language code of a Windows language identifier (primary and
// sub-language numbers, each taken modulo 256); "other" when unknown.
std::string languageByWindowsLanguageId(int primaryLanguage, int subLanguage);

#endif // KXSTRINGUTIL_H
