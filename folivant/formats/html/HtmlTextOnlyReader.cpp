/*
 * Copies character data as it comes, unconverted, into the caller's buffer and returns false from
 * either handler once the buffer is full, which ends the pass. myFilled stays within myLimit, so
 * the space left can be had by subtraction.
 */
#include "HtmlTextOnlyReader.h"

#include <algorithm>
#include <cstring>

HtmlTextOnlyReader::HtmlTextOnlyReader(char *buffer, std::size_t limit)
    : HtmlReader(std::string()), myBuffer(buffer), myLimit(limit) {}

HtmlTextOnlyReader::~HtmlTextOnlyReader() = default;

void HtmlTextOnlyReader::startDocumentHandler() {}

void HtmlTextOnlyReader::endDocumentHandler() {}

bool HtmlTextOnlyReader::characterDataHandler(const char *text, std::size_t length, bool) {
    if (!myIgnoring) {
        const std::size_t n = std::min(length, myLimit - myFilled);
        if (n > 0) {
            std::memcpy(myBuffer + myFilled, text, n);
            myFilled += n;
        }
    }
    return myFilled < myLimit;
}

bool HtmlTextOnlyReader::tagHandler(const HtmlTag &tag) {
    if (tag.name == "SCRIPT") {
        myIgnoring = tag.start;
    }
    if (myFilled >= myLimit) {
        return false;
    }
    if (myFilled == 0) {
        return true;
    }
    // A run of tags adds one line end between texts, and none before the first text.
    if (myBuffer[myFilled - 1] != '\n') {
        myBuffer[myFilled++] = '\n';
    }
    return myFilled < myLimit;
}
