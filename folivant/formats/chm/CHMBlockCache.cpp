/*
 * Decodes the blocks of one compressed section on demand and copies bytes out of the decoder's
 * window. The public readers take myLock; holdBlock chooses where to go on, and decodeNextBlock
 * steps block by block to the wanted one, fed by compressedBytes. Only the block decoded last can
 * be copied, as myLastBytes points to memory the decoder owns. A failed block leaves the state
 * unknown, and the next request starts from a reset point.
 */
#include "CHMBlockCache.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "KXInputStream.h"
#include "LZXDecoder.h"

// The table's size stands for "no block", being one more than the last index.
CHMBlockCache::CHMBlockCache(const CHMSection &section)
    : mySection(section), myNextBlock(static_cast<std::uint32_t>(section.resetTable.size())),
      myLastBlock(myNextBlock) {}

CHMBlockCache::~CHMBlockCache() = default;

std::size_t CHMBlockCache::blockSize(std::uint32_t index) const {
    const std::size_t blocks = mySection.resetTable.size();
    if (index >= blocks) {
        return 0;
    }
    // The last block holds the rest: 70000 bytes make three blocks, the last of 70000 - 65536 =
    // 4464.
    return index + 1 == blocks ? mySection.uncompressedLength - BlockSize * index : BlockSize;
}

bool CHMBlockCache::decodeNextBlock(KXInputStream &file) {
    const std::vector<std::uint32_t> &table = mySection.resetTable;
    const std::uint32_t index = myNextBlock;
    const std::uint32_t none = static_cast<std::uint32_t>(table.size());
    // Whatever happens below, the decoder state is known again only after
    // a block decoded whole.
    myNextBlock = myLastBlock = none;
    if (index >= table.size()) {
        return false;
    }
    const std::uint32_t start = table[index];
    const bool last = index + 1 == table.size();
    // With a table of 0, 9000, 17000 and 25000 compressed bytes, block 1 is 9000 to 17000 and
    // block 2 is 17000 to 25000.
    const std::uint32_t end = last ? mySection.compressedLength : table[index + 1];
    const std::size_t size = blockSize(index);
    // The directory keeps the table increasing and inside the content.
    if (end < start || size == 0 || size > BlockSize) {
        return false;
    }
    const std::size_t compressed = end - start;
    const unsigned char *bytes = compressedBytes(file, start, end);
    if (bytes == nullptr) {
        return false;
    }
    // With an interval of 2 the decoder starts anew at blocks 0, 2, 4. The interval must not be
    // zero; CHMDirectory::readSection refuses that.
    if (index % mySection.resetInterval == 0) {
        myDecoder->reset();
    }
    myLastBytes = myDecoder->decodeFrame(bytes, compressed, size);
    if (myLastBytes == nullptr) {
        return false;
    }
    myNextBlock = index + 1;
    myLastBlock = index;
    myLastSize = size;
    return true;
}

// The pointer holds until the next call, which may refill or move the buffer.
const unsigned char *CHMBlockCache::compressedBytes(KXInputStream &file, std::uint32_t start,
                                                    std::uint32_t end) {
    if (start >= myReadStart && end <= myReadEnd) {
        return myCompressed.data() + (start - myReadStart);
    }
    // Blocks are read in order: a run of them comes in one read. A text
    // block packs to a third of its size or less, so this takes a few;
    // the buffer stays until the book is read, its text growing beside it.
    const std::uint32_t readAhead = 32768;
    // For a block from 60000 to 71000 in 80000 bytes: max(11000, min(32768, 20000)) = 20000.
    const std::uint32_t want =
        std::max(end - start, std::min(readAhead, mySection.compressedLength - start));
    const std::uint64_t at = mySection.contentOffset + start;
    if (at > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
        return nullptr;
    }
    myReadStart = myReadEnd = 0;
    if (myCompressed.size() < want) {
        myCompressed.resize(want);
    }
    std::size_t got = 0;
    if (want > 0) {
        file.seek(static_cast<int>(at), true);
        got = file.read(reinterpret_cast<char *>(myCompressed.data()), want);
    }
    // After a short read the buffer's tail may still hold bytes of an earlier run.
    std::memset(myCompressed.data() + got, 0, want - got);
    myReadStart = start;
    myReadEnd = start + want;
    return myCompressed.data();
}

bool CHMBlockCache::holdBlock(KXInputStream &file, std::uint32_t index) {
    if (index >= mySection.resetTable.size()) {
        return false;
    }
    if (index == myLastBlock) {
        return true;
    }
    if (myDecoder == nullptr) {
        myDecoder.reset(new LZXDecoder(static_cast<int>(mySection.windowBits)));
        myNextBlock = static_cast<std::uint32_t>(mySection.resetTable.size());
    }
    // With an interval of 4, block 6 has its reset point at 4. A decoder due for block 5 goes on
    // from there; one due for 2 or 7 starts at 4, as does one in an unknown state.
    const std::uint32_t resetPoint = index - index % mySection.resetInterval;
    if (myNextBlock > index || myNextBlock < resetPoint) {
        myNextBlock = resetPoint;
    }
    while (myNextBlock <= index) {
        if (!decodeNextBlock(file)) {
            return false;
        }
    }
    return true;
}

bool CHMBlockCache::copyHeld(std::uint32_t index, std::size_t from, unsigned char *out,
                             std::size_t n) const {
    // The test of from comes first, so the subtraction cannot wrap.
    if (index != myLastBlock || from > myLastSize || n > myLastSize - from) {
        return false;
    }
    if (out != nullptr) {
        std::memcpy(out, myLastBytes + from, n);
    }
    return true;
}

bool CHMBlockCache::readBlock(KXInputStream &file, std::uint32_t index, std::size_t from,
                              unsigned char *out, std::size_t n) {
    std::lock_guard<std::mutex> lock(myLock);
    // Both steps run under one lock, so no other stream can replace the block in between.
    return holdBlock(file, index) && copyHeld(index, from, out, n);
}

bool CHMBlockCache::readHeldBlock(std::uint32_t index, std::size_t from, unsigned char *out,
                                  std::size_t n) {
    std::lock_guard<std::mutex> lock(myLock);
    return copyHeld(index, from, out, n);
}

std::size_t CHMBlockCache::copyBlock(KXInputStream &file, std::uint32_t index, unsigned char *out) {
    std::lock_guard<std::mutex> lock(myLock);
    if (!holdBlock(file, index)) {
        return 0;
    }
    std::memcpy(out, myLastBytes, myLastSize);
    return myLastSize;
}

void CHMBlockCache::release() {
    std::lock_guard<std::mutex> lock(myLock);
    myDecoder.reset();
    myLastBytes = nullptr;
    // Swapping with an empty vector gives the memory back, which clear() would not.
    std::vector<unsigned char>().swap(myCompressed);
    myReadStart = myReadEnd = 0;
    // Without this, copyHeld would still accept the old block and read through a null pointer.
    myNextBlock = myLastBlock = static_cast<std::uint32_t>(mySection.resetTable.size());
}
