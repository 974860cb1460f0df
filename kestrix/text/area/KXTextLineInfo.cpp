#include "KXTextLineInfo.h"

#include <new>

#include "KXTextCellPool.h"

namespace {

// A page of empty lines makes and drops a thousand lines: they come from
// cells used again instead of the heap. Never destroyed, as lines held by
// other static objects die at exit after any pool would.
KXTextCellPool &lineCells() {
    static KXTextCellPool *const cells = new KXTextCellPool(sizeof(KXTextLineInfo), 256);
    return *cells;
}

KXTextCellPool &lineBlockCells() {
    static KXTextCellPool *const cells =
        new KXTextCellPool(sizeof(KXPointerBlock<KXTextLineInfo>), 256);
    return *cells;
}

} // namespace

void *KXPointerBlockCells<KXTextLineInfo>::allocate(std::size_t size) {
    return size == sizeof(KXPointerBlock<KXTextLineInfo>) ? lineBlockCells().allocate()
                                                          : ::operator new(size);
}

void KXPointerBlockCells<KXTextLineInfo>::free(void *block, std::size_t size) {
    if (size == sizeof(KXPointerBlock<KXTextLineInfo>)) {
        lineBlockCells().free(block);
    } else {
        ::operator delete(block);
    }
}

void *KXTextLineInfo::operator new(std::size_t size) {
    return size == sizeof(KXTextLineInfo) ? lineCells().allocate() : ::operator new(size);
}

void KXTextLineInfo::operator delete(void *line, std::size_t size) {
    if (size == sizeof(KXTextLineInfo)) {
        lineCells().free(line);
    } else {
        ::operator delete(line);
    }
}
