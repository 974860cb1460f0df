#ifndef KXMEMORYINPUTSTREAM_H
#define KXMEMORYINPUTSTREAM_H

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "KXInputStream.h"

// An input stream over bytes held in memory, for tests and fuzz targets.
// It records what it was asked, so that tests can check how a reader uses
// its stream.
class KXMemoryInputStream : public KXInputStream {
public:
    explicit KXMemoryInputStream(const std::string &data, bool opens = true)
        : myData(data), myOpens(opens) {}

    bool open() override {
        ++myOpenCount;
        myIsOpen = myOpens;
        myOffset = 0;
        return myOpens;
    }
    std::size_t read(char *buffer, std::size_t maxSize) override {
        std::size_t count = 0;
        if (myIsOpen) {
            count = std::min(maxSize, myData.size() - myOffset);
            if (buffer != nullptr && count > 0) {
                std::memcpy(buffer, myData.data() + myOffset, count);
            }
            myOffset += count;
        }
        myReads.push_back(count);
        return count;
    }
    void close() override {
        ++myCloseCount;
        myIsOpen = false;
    }
    void seek(int offset, bool absoluteOffset) override {
        if (!myIsOpen) {
            return;
        }
        long target = absoluteOffset ? offset : static_cast<long>(myOffset) + offset;
        target = std::max(0L, std::min(target, static_cast<long>(myData.size())));
        myOffset = static_cast<std::size_t>(target);
    }
    std::size_t offset() const override { return myIsOpen ? myOffset : 0; }
    std::size_t openedSize() const override { return myIsOpen ? myData.size() : 0; }

    bool isOpen() const { return myIsOpen; }
    int openCount() const { return myOpenCount; }
    int closeCount() const { return myCloseCount; }
    // The number of bytes every read call returned, in order.
    const std::vector<std::size_t> &reads() const { return myReads; }

private:
    const std::string myData;
    const bool myOpens;
    bool myIsOpen = false;
    std::size_t myOffset = 0;
    int myOpenCount = 0;
    int myCloseCount = 0;
    std::vector<std::size_t> myReads;
};

#endif // KXMEMORYINPUTSTREAM_H
