/*
 * Derives the row size from file length: 1,000,000 bytes give 11,000.
 */
#include "ReadingRowSize.h"

#include <climits>

std::int32_t readingModelRowSize(long long fileSize) {
    const long long rowSize = (fileSize + 100000) / 100;
    return rowSize < INT_MAX ? static_cast<std::int32_t>(rowSize) : INT_MAX;
}
