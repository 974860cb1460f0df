#ifndef KXPARAGRAPHPOOL_H
#define KXPARAGRAPHPOOL_H

#include <cstddef>
#include <vector>

// The memory of one text model's paragraph objects. A book has tens of
// thousands of paragraphs, each a few words big: one allocation each would
// cost more time than their records and a header each in memory, and
// freeing them one by one when the book closes more again. The pool cuts
// them from a few blocks, which go all at once with the pool. Memory given
// back (a paragraph that became a shared one) is handed out again for the
// next object of its size, or, when it was the object made last, to the
// next object of any size.
class KXParagraphPool {
public:
    // Every object is aligned to, and takes a multiple of, UNIT bytes, and
    // is at most MAX_SIZE bytes big.
    static constexpr std::size_t UNIT = alignof(void *) > 8 ? alignof(void *) : 8;
    static constexpr std::size_t MAX_SIZE = 16 * UNIT;

    KXParagraphPool() = default;
    KXParagraphPool(const KXParagraphPool &) = delete;
    KXParagraphPool &operator=(const KXParagraphPool &) = delete;
    // Frees the blocks: the objects in them must have been destroyed.
    ~KXParagraphPool();

    // Memory for one object of size bytes (1 to MAX_SIZE). Inline: every
    // paragraph of a book comes by here, and nearly all fit in the block.
    void *allocate(std::size_t size) {
        const std::size_t n = units(size);
        if (myFree[n] != nullptr || myLeft < n * UNIT) {
            return allocateElsewhere(n);
        }
        void *memory = myNext;
        myNext += n * UNIT;
        myLeft -= n * UNIT;
        return memory;
    }
    // Memory that allocate(size) handed out, its object destroyed.
    void release(void *memory, std::size_t size);

private:
    // From the given-back memory of n units, or from a new block.
    void *allocateElsewhere(std::size_t n);
    static std::size_t units(std::size_t size) { return (size + UNIT - 1) / UNIT; }

    std::vector<unsigned char *> myBlocks;
    unsigned char *myNext = nullptr;
    std::size_t myLeft = 0;
    // One list of given-back memory a size in units, linked through the
    // memory itself.
    void *myFree[MAX_SIZE / UNIT + 1] = {};
};

#endif // KXPARAGRAPHPOOL_H
