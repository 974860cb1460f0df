#ifndef READINGROWSIZE_H
#define READINGROWSIZE_H

#include <cstdint>

// The row size of a book's main text model as the reading window sets it
// for a file of fileSize bytes: (fileSize + 100000) / 100, in 64-bit
// integers, held to the largest 32-bit one. Apart from the window, without
// the toolkit, for kxtool's reading front.
std::int32_t readingModelRowSize(long long fileSize);

#endif // READINGROWSIZE_H
