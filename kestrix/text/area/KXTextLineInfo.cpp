#include "KXTextLineInfo.h"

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
    return lineBlockCells().allocate(size);
}

void KXPointerBlockCells<KXTextLineInfo>::free(void *block, std::size_t size) {
    lineBlockCells().free(block, size);
}

void *KXTextLineInfo::operator new(std::size_t size) {
    return lineCells().allocate(size);
}

void KXTextLineInfo::operator delete(void *line, std::size_t size) {
    lineCells().free(line, size);
}
