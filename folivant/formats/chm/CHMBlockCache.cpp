#include "CHMBlockCache.h"

#include <cstring>

#include "KXInputStream.h"
#include "LZXDecoder.h"

CHMBlockCache::CHMBlockCache(const CHMSection &section)
    : mySection(section), myNextBlock(static_cast<std::uint32_t>(section.resetTable.size())),
      myLastBlock(myNextBlock) {}

CHMBlockCache::~CHMBlockCache() = default;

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
    const std::uint32_t end = last ? mySection.compressedLength : table[index + 1];
    const std::uint32_t blockSize =
        last ? mySection.uncompressedLength - BlockSize * index : BlockSize;
    // The directory keeps the table increasing and inside the content.
    if (end < start || blockSize == 0 || blockSize > BlockSize) {
        return false;
    }
    const std::size_t size = end - start;
    if (myCompressed.size() < size) {
        myCompressed.resize(size);
    }
    std::size_t got = 0;
    if (size > 0) {
        file.seek(static_cast<int>(mySection.contentOffset + start), true);
        got = file.read(reinterpret_cast<char *>(myCompressed.data()), size);
    }
    // What the file does not hold reads as zeros.
    if (got < size) {
        std::memset(myCompressed.data() + got, 0, size - got);
    }
    if (index % mySection.resetInterval == 0) {
        myDecoder->reset();
    }
    myLastBytes = myDecoder->decodeFrame(myCompressed.data(), size, blockSize);
    if (myLastBytes == nullptr) {
        return false;
    }
    myNextBlock = index + 1;
    myLastBlock = index;
    myLastSize = blockSize;
    return true;
}

std::size_t CHMBlockCache::copyBlock(KXInputStream &file, std::uint32_t index, unsigned char *out) {
    std::lock_guard<std::mutex> lock(myLock);
    if (index >= mySection.resetTable.size()) {
        return 0;
    }
    if (index != myLastBlock) {
        if (myDecoder == nullptr) {
            myDecoder.reset(new LZXDecoder(static_cast<int>(mySection.windowBits)));
            myNextBlock = static_cast<std::uint32_t>(mySection.resetTable.size());
        }
        const std::uint32_t resetPoint = index - index % mySection.resetInterval;
        if (myNextBlock > index || myNextBlock < resetPoint) {
            myNextBlock = resetPoint;
        }
        while (myNextBlock <= index) {
            if (!decodeNextBlock(file)) {
                return 0;
            }
        }
    }
    std::memcpy(out, myLastBytes, myLastSize);
    return myLastSize;
}

void CHMBlockCache::release() {
    std::lock_guard<std::mutex> lock(myLock);
    myDecoder.reset();
    myLastBytes = nullptr;
    std::vector<unsigned char>().swap(myCompressed);
    myNextBlock = myLastBlock = static_cast<std::uint32_t>(mySection.resetTable.size());
}
