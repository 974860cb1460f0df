#ifndef KXROWALLOCATOR_H
#define KXROWALLOCATOR_H

#include <cstddef>
#include <cstdint>
#include <vector>

// Hands out the bytes of a text model's entry records from a few large rows
// instead of one allocation per entry. Records lie back to back from a row's
// first byte; when a further row is made, the old row gets a 0 byte behind
// its last record and the next row's 4-byte reference after it, so a reader
// walks on from row to row. The reference is a handle of
// KXHandleTable::rows(). Rows live as long as the allocator.
//
// Rows of the configured size are cut from larger blocks (a few rows to a
// block at first, more as the text grows), so a book of hundreds of rows
// costs a few dozen allocations; a row of another size (a record larger
// than the row size, a record growing alone) is allocated by itself. Row
// bytes are not cleared: every byte a reader looks at has been written.
class KXRowAllocator {
public:
    // Bytes kept free behind every record: the end marker and the reference.
    static constexpr std::size_t END_MARKER_SIZE = 5;

    explicit KXRowAllocator(std::size_t rowSize);
    KXRowAllocator(const KXRowAllocator &) = delete;
    KXRowAllocator &operator=(const KXRowAllocator &) = delete;
    ~KXRowAllocator();

    // n bytes behind the last block, or at the start of a new row when the
    // rest of the row cannot take n bytes and the end marker. Inline: every
    // record of a book comes by here, and nearly all fit in the row.
    unsigned char *allocate(std::size_t n) {
        if (myOffset + n + END_MARKER_SIZE > myRowSize || myRows.empty()) {
            return allocateInNewRow(n);
        }
        unsigned char *block = myRows.back() + myOffset;
        myOffset += n;
        return block;
    }
    // Grows the block handed out last to n bytes, moving it (with the bytes
    // written so far) to a new row when it no longer fits.
    unsigned char *reallocateLast(unsigned char *block, std::size_t n);

    // Gives back the bytes from block on, when block lies in the last row
    // behind the records kept: the next block starts there. Bytes in an
    // earlier row stay dead, as the end marker after them leads on.
    void releaseLast(const unsigned char *block) {
        if (myRows.empty()) {
            return;
        }
        // Compared as addresses: block may lie in another row.
        const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(block);
        const std::uintptr_t last = reinterpret_cast<std::uintptr_t>(myRows.back());
        if (at >= last && at <= last + myOffset) {
            myOffset = at - last;
        }
    }

    // Whether the n bytes from block on are the last ones handed out, all
    // in the last row.
    bool endsLastRow(const unsigned char *block, std::size_t n) const {
        if (myRows.empty()) {
            return false;
        }
        const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(block);
        const std::uintptr_t last = reinterpret_cast<std::uintptr_t>(myRows.back());
        return at >= last && at + n == last + myOffset;
    }

    // Frees every row but the last, and the blocks they were cut from, for a
    // text read once front to back (a dump) whose earlier records are taken
    // already: nothing may read them again. The sizes stay counted in
    // allocatedSize(), so the engine's bound on a book's text still holds.
    void releaseEarlierRows();

    // The row that the end marker at the given byte refers to.
    static unsigned char *nextRow(const unsigned char *marker);

    std::size_t rowSize() const { return myRowSize; }
    std::size_t currentRowSize() const { return myCurrentRowSize; }
    std::size_t offset() const { return myOffset; }
    std::size_t rowCount() const { return myRows.size(); }
    // The bytes of all rows made so far.
    std::size_t allocatedSize() const { return myAllocatedSize; }
    // Null for a row freed by releaseEarlierRows().
    const unsigned char *row(std::size_t index) const { return myRows[index]; }

private:
    unsigned char *allocateInNewRow(std::size_t n);
    unsigned char *newRow(std::size_t minimumSize);
    // Row memory of the configured size, from the current block or a new one.
    unsigned char *blockRow();

    const std::size_t myRowSize;
    std::size_t myCurrentRowSize = 0;
    std::vector<unsigned char *> myRows;
    std::size_t myOffset = 0;
    std::size_t myAllocatedSize = 0;
    // The blocks rows are cut from, and the rows allocated by themselves.
    std::vector<unsigned char *> myBlocks;
    std::vector<unsigned char *> mySingleRows;
    unsigned char *myBlockNextRow = nullptr;
    // The end of the current block, and how far its pages are mapped in.
    unsigned char *myBlockEnd = nullptr;
    unsigned char *myBlockPopulated = nullptr;
    std::size_t myBlockRowsLeft = 0;
    // Whether each of myBlocks is of the largest size.
    std::vector<bool> myBlockFull;
    // Blocks of the largest size that releaseEarlierRows() freed of their
    // rows: a text read front to back (a dump) takes them again, their
    // pages still mapped in, instead of new ones.
    std::vector<unsigned char *> mySpareBlocks;
    // Whether the last row is one of mySingleRows.
    bool myLastRowSingle = false;
};

#endif // KXROWALLOCATOR_H
