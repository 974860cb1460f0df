#include "KXParagraphPool.h"

#include "KXMemoryPages.h"

namespace {

// The first block holds a short text's paragraphs (a footnote's, a
// contents list's); each later one is twice the one before, up to a size
// whose allocation costs nothing next to filling it.
const std::size_t FirstParagraphBlockBytes = 1024;
const std::size_t MaxParagraphBlockBytes = 64 * 1024;

} // namespace

KXParagraphPool::~KXParagraphPool() {
    for (unsigned char *block : myBlocks) {
        delete[] block;
    }
}

void *KXParagraphPool::allocateElsewhere(std::size_t n) {
    if (myFree[n] != nullptr) {
        void *memory = myFree[n];
        myFree[n] = *static_cast<void **>(memory);
        return memory;
    }
    const std::size_t bytes = n * UNIT;
    if (myLeft < bytes) {
        const std::size_t blockBytes = myBlocks.size() < 6
                                           ? FirstParagraphBlockBytes << myBlocks.size()
                                           : MaxParagraphBlockBytes;
        myBlocks.push_back(new unsigned char[blockBytes]);
        myNext = myBlocks.back();
        // Paragraphs fill a block from its start: its pages are mapped in
        // at once.
        KXMemoryPages::populate(myNext, myNext + blockBytes);
        myLeft = blockBytes;
    }
    void *memory = myNext;
    myNext += bytes;
    myLeft -= bytes;
    return memory;
}

void KXParagraphPool::release(void *memory, std::size_t size) {
    const std::size_t n = units(size);
    // The object made last (a paragraph that became a shared one as soon
    // as it was finished) gives its memory back to the block.
    if (static_cast<unsigned char *>(memory) + n * UNIT == myNext) {
        myNext -= n * UNIT;
        myLeft += n * UNIT;
        return;
    }
    *static_cast<void **>(memory) = myFree[n];
    myFree[n] = memory;
}
