#ifndef KXFILEINFO_H
#define KXFILEINFO_H

#include <cstddef>

// The status of a path as the file-system manager saw it. A missing path
// has exists and isDirectory false and size 0.
class KXFileInfo {
public:
    bool exists = false;
    bool isDirectory = false;
    std::size_t size = 0;
};

#endif // KXFILEINFO_H
