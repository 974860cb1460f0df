#ifndef EREADERIMAGEINFO_H
#define EREADERIMAGEINFO_H

#include <cstdint>
#include <string>

// Where the picture of one image record lies in the book file.
struct EReaderImageInfo {
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
    // The record's type word ("PNG").
    std::string type;
};

#endif // EREADERIMAGEINFO_H
