#include "KXRowAllocator.h"

#include <algorithm>
#include <cstring>

#include "KXEntryBytes.h"
#include "KXHandleTable.h"
#include "KXMemoryPages.h"

namespace {

// A block holds at most this many bytes of rows (or one row, when a row is
// larger): the last block's unused rows beyond the pages mapped in ahead
// are never touched, so they cost address space, not memory.
const std::size_t MaxRowBlockBytes = 256 * 1024;

// The pages of a block are mapped in this many bytes at a time, ahead of the
// rows cut from them: one call instead of a fault for every page the text
// fills. The last step's unused pages cost memory, so the step is small.
const std::size_t PopulateStep = 64 * 1024;

// Freed blocks kept for the rows still to come: a dump frees a block or two
// at a time.
const std::size_t MaxSpareBlocks = 2;

} // namespace

KXRowAllocator::KXRowAllocator(std::size_t rowSize) : myRowSize(rowSize) {}

KXRowAllocator::~KXRowAllocator() {
    for (unsigned char *row : myRows) {
        if (row != nullptr) {
            KXHandleTable::rows().release(row);
        }
    }
    for (unsigned char *block : myBlocks) {
        delete[] block;
    }
    for (unsigned char *block : mySpareBlocks) {
        delete[] block;
    }
    for (unsigned char *row : mySingleRows) {
        delete[] row;
    }
}

unsigned char *KXRowAllocator::blockRow() {
    if (myBlockRowsLeft == 0) {
        // Each block holds as many rows as all blocks before it: a small
        // text (a footnote) takes one row, a book a few dozen blocks.
        const std::size_t cap = std::max<std::size_t>(1, MaxRowBlockBytes / myRowSize);
        const std::size_t rows = std::min(cap, std::max<std::size_t>(1, myRows.size()));
        const bool full = rows == cap;
        if (full && !mySpareBlocks.empty()) {
            // Its pages were all mapped in for the rows it held before.
            myBlocks.push_back(mySpareBlocks.back());
            mySpareBlocks.pop_back();
            myBlockPopulated = myBlocks.back() + rows * myRowSize;
        } else {
            myBlocks.push_back(new unsigned char[rows * myRowSize]);
            myBlockPopulated = myBlocks.back();
        }
        myBlockFull.push_back(full);
        myBlockNextRow = myBlocks.back();
        myBlockRowsLeft = rows;
        myBlockEnd = myBlockNextRow + rows * myRowSize;
    }
    --myBlockRowsLeft;
    unsigned char *row = myBlockNextRow;
    myBlockNextRow += myRowSize;
    if (myBlockNextRow > myBlockPopulated) {
        const std::size_t left = static_cast<std::size_t>(myBlockEnd - myBlockNextRow);
        unsigned char *to = myBlockNextRow + std::min<std::size_t>(left, PopulateStep);
        KXMemoryPages::populate(myBlockPopulated, to);
        myBlockPopulated = to;
    }
    return row;
}

unsigned char *KXRowAllocator::newRow(std::size_t minimumSize) {
    myCurrentRowSize = std::max(myRowSize, minimumSize + END_MARKER_SIZE);
    myLastRowSingle = myCurrentRowSize != myRowSize;
    unsigned char *row;
    if (myLastRowSingle) {
        row = new unsigned char[myCurrentRowSize];
        mySingleRows.push_back(row);
    } else {
        row = blockRow();
    }
    myAllocatedSize += myCurrentRowSize;
    KXHandleTable::rows().handleFor(row);
    return row;
}

unsigned char *KXRowAllocator::allocateInNewRow(std::size_t n) {
    if (myRows.empty()) {
        myRows.push_back(newRow(n));
    } else {
        unsigned char *row = newRow(n);
        unsigned char *marker = myRows.back() + myOffset;
        marker[0] = 0;
        KXEntryBytes::writeUInt32(marker + 1, KXHandleTable::rows().handleFor(row));
        myRows.push_back(row);
        myOffset = 0;
    }
    unsigned char *block = myRows.back() + myOffset;
    myOffset += n;
    return block;
}

unsigned char *KXRowAllocator::reallocateLast(unsigned char *block, std::size_t n) {
    unsigned char *last = myRows.back();
    const std::size_t blockOffset = static_cast<std::size_t>(block - last);
    if (blockOffset + n + END_MARKER_SIZE <= myCurrentRowSize) {
        myOffset = blockOffset + n;
        return block;
    }
    const std::size_t written = myOffset - blockOffset;
    if (blockOffset == 0) {
        // The block has the row to itself: the row grows in place of the
        // old one, to twice what is asked, so a text entry that grows piece
        // by piece costs time and memory in proportion to its length. A
        // row cut from a block stays there, unused.
        const std::size_t oldSize = myCurrentRowSize;
        myCurrentRowSize = std::max(myRowSize, 2 * n + END_MARKER_SIZE);
        unsigned char *row = new unsigned char[myCurrentRowSize];
        myAllocatedSize += myCurrentRowSize - oldSize;
        std::memcpy(row, block, written);
        KXHandleTable::rows().move(last, row);
        if (myLastRowSingle) {
            delete[] last;
            mySingleRows.back() = row;
        } else {
            mySingleRows.push_back(row);
            myLastRowSingle = true;
        }
        myRows.back() = row;
        myOffset = n;
        return row;
    }
    unsigned char *row = newRow(n);
    std::memcpy(row, block, written);
    block[0] = 0;
    KXEntryBytes::writeUInt32(block + 1, KXHandleTable::rows().handleFor(row));
    myRows.push_back(row);
    myOffset = n;
    return row;
}

void KXRowAllocator::releaseEarlierRows() {
    if (myRows.size() < 2) {
        return;
    }
    // The row entries stay, null, so the blocks keep growing as the text
    // does.
    for (std::size_t i = 0; i + 1 < myRows.size(); ++i) {
        if (myRows[i] != nullptr) {
            KXHandleTable::rows().release(myRows[i]);
            myRows[i] = nullptr;
        }
    }
    // Rows are cut from the blocks in order: all but the last block hold
    // earlier rows only, and the last one the rows still to come.
    if (myBlocks.size() > 1) {
        for (std::size_t i = 0; i + 1 < myBlocks.size(); ++i) {
            if (myBlockFull[i] && mySpareBlocks.size() < MaxSpareBlocks) {
                mySpareBlocks.push_back(myBlocks[i]);
            } else {
                delete[] myBlocks[i];
            }
        }
        myBlocks.erase(myBlocks.begin(), myBlocks.end() - 1);
        myBlockFull.erase(myBlockFull.begin(), myBlockFull.end() - 1);
    }
    const std::size_t singlesKept = myLastRowSingle ? 1 : 0;
    for (std::size_t i = 0; i + singlesKept < mySingleRows.size(); ++i) {
        delete[] mySingleRows[i];
    }
    mySingleRows.erase(mySingleRows.begin(), mySingleRows.end() - singlesKept);
}

unsigned char *KXRowAllocator::nextRow(const unsigned char *marker) {
    return static_cast<unsigned char *>(
        KXHandleTable::rows().address(KXEntryBytes::readUInt32(marker + 1)));
}
