#ifndef KXOPTIONCONVERSIONS_H
#define KXOPTIONCONVERSIONS_H

#include <string>

// How typed options read and write their texts. An empty text gives the
// default; any other text is read as it stands, so a damaged value gives
// the conversion's result (false, 0), not the default.

// True exactly for "true".
bool stringToBoolean(const std::string &text, bool defaultValue);
// Decimal, as strtol reads it (leading space and a sign accepted, digits
// up to the first other character, 0 without digits), clamped to 32 bits.
int stringToInteger(const std::string &text, int defaultValue);
// stringToInteger, then clamped into [minValue, maxValue]; the default is
// clamped too. When minValue > maxValue, minValue wins.
int stringToIntegerInRange(const std::string &text, int defaultValue, int minValue, int maxValue);
std::string integerToString(int value);

#endif // KXOPTIONCONVERSIONS_H
