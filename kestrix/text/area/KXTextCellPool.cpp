/*
 * Hands out fixed-size cells from a linked list threaded through the free cells themselves.
 * Allocation takes from the head and freeing appends at the tail, so both take constant time
 * except when a block is added. The two ends must both point at free cells between calls.
 */
#include "KXTextCellPool.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

char *nextOf(char *cell) {
    char *next;
    std::memcpy(&next, cell, sizeof next);
    return next;
}

void setNext(char *cell, char *next) {
    std::memcpy(cell, &next, sizeof next);
}

// A cell must hold the link while free and suit any ordinary type while used. With an alignment of
// 16, size 20 becomes 32.
std::size_t alignedCellSize(std::size_t size) {
    const std::size_t align = alignof(std::max_align_t);
    size = std::max(size, sizeof(char *));
    return (size + align - 1) / align * align;
}

} // namespace

KXTextCellPool::KXTextCellPool(std::size_t cellSize, std::size_t cellsPerBlock)
    : myCellSize(alignedCellSize(cellSize)),
      myCellsPerBlock(std::max<std::size_t>(cellsPerBlock, 2)) {
    addBlock();
}

// Releases raw memory only; no destructors run for objects still in their cells.
KXTextCellPool::~KXTextCellPool() {
    for (char *block : myBlocks) {
        ::operator delete(block);
    }
}

void KXTextCellPool::addBlock() {
    char *block = static_cast<char *>(::operator new(myCellSize *myCellsPerBlock));
    for (std::size_t i = 0; i + 1 < myCellsPerBlock; ++i) {
        setNext(block + i * myCellSize, block + (i + 1) * myCellSize);
    }
    myTail = block + (myCellsPerBlock - 1) * myCellSize;
    setNext(myTail, nullptr);
    myHead = block;
    myBlocks.push_back(block);
}

void *KXTextCellPool::allocate() {
    char *cell = myHead;
    if (myHead != myTail) {
        myHead = nextOf(myHead);
    } else {
        // The last free cell is going out, so the list restarts in a new block. This keeps myTail
        // on a free cell, which free() writes its link into.
        addBlock();
    }
    return cell;
}

void KXTextCellPool::free(void *cell) {
    char *freed = static_cast<char *>(cell);
    setNext(freed, nullptr);
    setNext(myTail, freed);
    myTail = freed;
}
