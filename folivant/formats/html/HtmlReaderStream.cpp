/*
 * Runs the base stream through HtmlTextOnlyReader in open() and serves the gathered text from
 * memory. The base stream is closed again before open() returns, so read() and seek() work on the
 * buffer alone. Sizes and offsets count bytes of the extracted text, not of the page.
 */
#include "HtmlReaderStream.h"

#include <algorithm>
#include <cstring>

#include "HtmlTextOnlyReader.h"

HtmlReaderStream::HtmlReaderStream(KXSharedPtr<KXInputStream> base, std::size_t limit)
    : myBase(base), myLimit(limit) {}

HtmlReaderStream::~HtmlReaderStream() = default;

bool HtmlReaderStream::open() {
    if (myBase.isNull() || !myBase->open()) {
        return false;
    }
    myData.assign(myLimit, '\0');
    HtmlTextOnlyReader reader(myData.data(), myLimit);
    reader.readDocument(*myBase);
    mySize = reader.filled();
    myOffset = 0;
    myBase->close();
    return true;
}

std::size_t HtmlReaderStream::read(char *buffer, std::size_t maxSize) {
    // myOffset stays within mySize, as seek() clamps it too, so the subtraction cannot wrap; at
    // the end n is 0.
    const std::size_t n = std::min(maxSize, mySize - myOffset);
    if (buffer != nullptr && n > 0) {
        std::memcpy(buffer, myData.data() + myOffset, n);
    }
    myOffset += n;
    return n;
}

void HtmlReaderStream::close() {
    myData.clear();
    myData.shrink_to_fit();
    mySize = 0;
    myOffset = 0;
}

void HtmlReaderStream::seek(int offset, bool absoluteOffset) {
    long target = absoluteOffset ? offset : static_cast<long>(myOffset) + offset;
    if (target < 0) {
        target = 0;
    }
    myOffset = std::min(static_cast<std::size_t>(target), mySize);
}

std::size_t HtmlReaderStream::offset() const {
    return myOffset;
}

std::size_t HtmlReaderStream::openedSize() const {
    return mySize;
}
