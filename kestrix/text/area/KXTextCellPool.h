#ifndef KXTEXTCELLPOOL_H
#define KXTEXTCELLPOOL_H

#include <cstddef>
#include <new>
#include <vector>

// Storage for objects of one size, in blocks of cells that are never given
// back while the pool lives. A free cell holds the address of the next free
// one at its start. Freed cells go to the tail and come out again first in,
// first out; the pool never runs empty, as the last free cell going out
// brings a new block.
class KXTextCellPool {
public:
    KXTextCellPool(std::size_t cellSize, std::size_t cellsPerBlock);
    KXTextCellPool(const KXTextCellPool &) = delete;
    KXTextCellPool &operator=(const KXTextCellPool &) = delete;
    ~KXTextCellPool();

    // A raw cell; the caller constructs its object in it.
    void *allocate();
    // The caller has destroyed the object in the cell.
    void free(void *cell);
    // For a class's own operator new and delete: a cell for an object of
    // size bytes, heap memory for a larger one (of a larger derived class).
    void *allocate(std::size_t size) {
        return size <= myCellSize ? allocate() : ::operator new(size);
    }
    void free(void *cell, std::size_t size) {
        if (size <= myCellSize) {
            free(cell);
        } else {
            ::operator delete(cell);
        }
    }

    // The cells of T's own operator new and delete (or of its count
    // blocks), made by the thousand a page: one pool for the program's
    // life, never destroyed, as objects held by other static objects die at
    // exit after any pool would.
    template <class T> static KXTextCellPool &lasting() {
        static KXTextCellPool *const cells = new KXTextCellPool(sizeof(T), 256);
        return *cells;
    }

    std::size_t blockCount() const { return myBlocks.size(); }
    std::size_t cellSize() const { return myCellSize; }

private:
    void addBlock();

    const std::size_t myCellSize;
    const std::size_t myCellsPerBlock;
    std::vector<char *> myBlocks;
    char *myHead = nullptr;
    char *myTail = nullptr;
};

// What a class's operator new and delete, or the count blocks of pointers
// to it, hand their memory to: the lasting cells of Cell.
template <class Cell> struct KXTextLastingCells {
    static void *allocate(std::size_t size) {
        return KXTextCellPool::lasting<Cell>().allocate(size);
    }
    static void free(void *cell, std::size_t size) {
        KXTextCellPool::lasting<Cell>().free(cell, size);
    }
};

#endif // KXTEXTCELLPOOL_H
