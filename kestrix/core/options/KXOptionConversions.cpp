#include "KXOptionConversions.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

bool stringToBoolean(const std::string &text, bool defaultValue) {
    return text.empty() ? defaultValue : text == "true";
}

int stringToInteger(const std::string &text, int defaultValue) {
    if (text.empty()) {
        return defaultValue;
    }
    const long value = std::strtol(text.c_str(), nullptr, 10);
    return static_cast<int>(std::max<long>(INT_MIN, std::min<long>(INT_MAX, value)));
}

int stringToIntegerInRange(const std::string &text, int defaultValue, int minValue, int maxValue) {
    return std::max(std::min(stringToInteger(text, defaultValue), maxValue), minValue);
}

std::string integerToString(int value) {
    return std::to_string(value);
}
