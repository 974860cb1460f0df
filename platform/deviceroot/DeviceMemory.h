#ifndef DEVICEMEMORY_H
#define DEVICEMEMORY_H

// How the program's heap behaves on a board with little memory.
class DeviceMemory {
public:
    // Blocks of a quarter of a megabyte and more (a decoded page picture, a
    // page's pixels, a book's text rows) get pages of their own, handed
    // back to the system when freed. The C library's default raises that
    // threshold to the largest block freed so far, so after the first page
    // turn every picture comes from the heap, and the heap keeps its peak
    // for as long as the book is open.
    static void returnLargeBlocks();
    static constexpr int LargeBlock = 256 * 1024;
};

#endif // DEVICEMEMORY_H
