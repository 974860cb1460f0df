#include "TcrStream.h"

#include <algorithm>
#include <cstring>

#include "KXFile.h"
#include "KXInputLimits.h"

TcrStream::TcrStream(const KXFile &file) : myFileStream(file.openInputStream()) {}

TcrStream::~TcrStream() {
    close();
}

bool TcrStream::open() {
    close();
    myOffset = 0;
    if (myFileStream.isNull() || !myFileStream->open()) {
        return false;
    }
    char header[9];
    if (myFileStream->read(header, 9) != 9 || std::memcmp(header, "!!8-Bit!!", 9) != 0) {
        myFileStream->close();
        return false;
    }
    myWords.assign(256, std::string());
    char word[256];
    for (std::string &entry : myWords) {
        unsigned char length = 0;
        if (myFileStream->read(reinterpret_cast<char *>(&length), 1) != 1 ||
            (length > 0 && myFileStream->read(word, length) != length)) {
            myFileStream->close();
            myWords.clear();
            return false;
        }
        entry.assign(word, length);
    }
    myCodes.resize(4096);
    myCodePosition = myCodeCount = 0;
    return true;
}

bool TcrStream::nextCode(unsigned char &code) {
    if (myCodePosition == myCodeCount) {
        if (myWords.empty()) {
            return false;
        }
        myCodeCount = myFileStream->read(myCodes.data(), myCodes.size());
        myCodePosition = 0;
        if (myCodeCount == 0) {
            return false;
        }
    }
    code = static_cast<unsigned char>(myCodes[myCodePosition++]);
    return true;
}

std::size_t TcrStream::read(char *buffer, std::size_t maxSize) {
    std::size_t count = 0;
    // Each byte may stand for a word of 255: the text ends at the engine's
    // bound, not when the device's memory does.
    if (myOffset >= KXInputLimits::MaxDecodedTextSize) {
        if (!myTextCut && maxSize > 0) {
            unsigned char next = 0;
            bool more = !myRemainder.empty();
            while (!more && nextCode(next)) {
                more = !myWords[next].empty();
            }
            myTextCut = more;
        }
        return 0;
    }
    maxSize = std::min<std::size_t>(maxSize, KXInputLimits::MaxDecodedTextSize - myOffset);
    if (!myRemainder.empty()) {
        count = std::min(myRemainder.size(), maxSize);
        if (buffer != nullptr) {
            std::memcpy(buffer, myRemainder.data(), count);
        }
        myRemainder.erase(0, count);
    }
    unsigned char code = 0;
    while (count < maxSize && nextCode(code)) {
        const std::string &word = myWords[code];
        const std::size_t room = maxSize - count;
        const std::size_t n = std::min(room, word.size());
        if (buffer != nullptr && n > 0) {
            std::memcpy(buffer + count, word.data(), n);
        }
        count += n;
        if (word.size() > room) {
            myRemainder.assign(word, room, std::string::npos);
        }
    }
    myOffset += static_cast<std::uint32_t>(count);
    return count;
}

void TcrStream::close() {
    if (!myFileStream.isNull()) {
        myFileStream->close();
    }
    myWords.clear();
    myRemainder.clear();
    myCodePosition = myCodeCount = 0;
}

void TcrStream::seek(int offset, bool absoluteOffset) {
    long move = absoluteOffset ? static_cast<long>(offset) - static_cast<long>(myOffset) : offset;
    if (move < 0) {
        const long current = myOffset;
        open();
        move += current;
    }
    if (move > 0) {
        read(nullptr, static_cast<std::size_t>(move));
    }
}

std::size_t TcrStream::offset() const {
    return myOffset;
}

std::size_t TcrStream::openedSize() const {
    return 0;
}
