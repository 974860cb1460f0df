/*
 * Routes the memory of lines, and of the count blocks behind their shared pointers, to cell pools,
 * one for each of the two types. A cell must go back to the pool of its own type.
 */
#include "KXTextLineInfo.h"

#include "KXTextCellPool.h"

// A page of empty lines makes and drops a thousand lines.
void *KXPointerBlockCells<KXTextLineInfo>::allocate(std::size_t size) {
    return KXTextCellPool::lasting<KXPointerBlock<KXTextLineInfo>>().allocate(size);
}

void KXPointerBlockCells<KXTextLineInfo>::free(void *block, std::size_t size) {
    KXTextCellPool::lasting<KXPointerBlock<KXTextLineInfo>>().free(block, size);
}

void *KXTextLineInfo::operator new(std::size_t size) {
    return KXTextCellPool::lasting<KXTextLineInfo>().allocate(size);
}

void KXTextLineInfo::operator delete(void *line, std::size_t size) {
    KXTextCellPool::lasting<KXTextLineInfo>().free(line, size);
}
