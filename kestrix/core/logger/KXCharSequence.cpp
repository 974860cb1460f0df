#include "KXCharSequence.h"

#include <cstring>

KXCharSequence::KXCharSequence(const char *bytes, int length) {
    if (length > 0 && bytes != nullptr) {
        mySize = length;
        myBytes = new char[length];
        std::memcpy(myBytes, bytes, length);
    }
}

KXCharSequence::KXCharSequence(const KXCharSequence &other)
    : KXCharSequence(other.myBytes, other.mySize) {}

KXCharSequence &KXCharSequence::operator=(const KXCharSequence &other) {
    if (this != &other) {
        delete[] myBytes;
        myBytes = nullptr;
        mySize = 0;
        if (other.mySize > 0) {
            myBytes = new char[other.mySize];
            std::memcpy(myBytes, other.myBytes, other.mySize);
            mySize = other.mySize;
        }
    }
    return *this;
}

KXCharSequence::~KXCharSequence() {
    delete[] myBytes;
}

namespace {

// The text form is written in lower case; anything above the grave accent
// counts as a letter, everything else as a decimal digit.
int hexDigitValue(char digit) {
    const int code = static_cast<unsigned char>(digit);
    return code > 0x60 ? code - 87 : code - 48;
}

} // namespace

KXCharSequence KXCharSequence::fromHexString(const std::string &text) {
    const int size = static_cast<int>((text.size() + 1) / 5);
    KXCharSequence sequence;
    if (size == 0) {
        return sequence;
    }
    sequence.mySize = size;
    sequence.myBytes = new char[size];
    for (int i = 0; i < size; ++i) {
        const int value = 16 * hexDigitValue(text[5 * i + 2]) + hexDigitValue(text[5 * i + 3]);
        sequence.myBytes[i] = static_cast<char>(value & 0xFF);
    }
    return sequence;
}

std::string KXCharSequence::toHexString() const {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    if (mySize == 0) {
        return text;
    }
    text.reserve(5 * mySize - 1);
    for (int i = 0; i < mySize; ++i) {
        if (i > 0) {
            text += ' ';
        }
        const unsigned char byte = static_cast<unsigned char>(myBytes[i]);
        text += "0x";
        text += digits[byte >> 4];
        text += digits[byte & 0xF];
    }
    return text;
}
