#include "KXBase64EncodedImage.h"

#include "KXStringUtil.h"

namespace {

// The value of a symbol of the standard alphabet, -1 for a character that
// is skipped. Padding counts as a symbol of value 0.
int symbolValue(unsigned char c) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '+') {
        return 62;
    }
    if (c == '/') {
        return 63;
    }
    if (c == '=') {
        return 0;
    }
    return -1;
}

// Writes the bytes of one group: three for four symbols, one less for each
// padding symbol and for each symbol a group cut short by the end lacks.
void appendGroup(std::string &out, unsigned long bits, int symbols, int padding) {
    const int count = symbols - 1 - padding;
    for (int i = 0; i < count; ++i) {
        out.push_back(static_cast<char>((bits >> (16 - 8 * i)) & 0xFF));
    }
}

} // namespace

KXBase64EncodedImage::KXBase64EncodedImage(const std::string &mimeType) : KXSingleImage(mimeType) {}

KXBase64EncodedImage::~KXBase64EncodedImage() = default;

void KXBase64EncodedImage::addData(const std::vector<std::string> &pieces) {
    if (myDecodedBytes.isNull()) {
        appendStrings(myEncodedText, pieces);
    }
}

void KXBase64EncodedImage::addData(const std::string &text, std::size_t offset,
                                   std::size_t length) {
    if (myDecodedBytes.isNull() && offset < text.size()) {
        myEncodedText.append(text, offset, length);
    }
}

KXSharedPtr<std::string> KXBase64EncodedImage::stringData() const {
    decode();
    return myDecodedBytes;
}

void KXBase64EncodedImage::decode() const {
    if (myEncodedText.empty() || !myDecodedBytes.isNull()) {
        return;
    }
    KXSharedPtr<std::string> decoded(new std::string());
    decoded->reserve(myEncodedText.size() / 4 * 3);
    unsigned long bits = 0;
    int symbols = 0;
    int padding = 0;
    for (const char c : myEncodedText) {
        const int value = symbolValue(static_cast<unsigned char>(c));
        if (value < 0) {
            continue;
        }
        bits = (bits << 6) | static_cast<unsigned long>(value);
        ++symbols;
        if (c == '=') {
            ++padding;
        }
        if (symbols == 4) {
            appendGroup(*decoded, bits, symbols, padding);
            bits = 0;
            symbols = 0;
            padding = 0;
        }
    }
    if (symbols > 0) {
        bits <<= 6 * (4 - symbols);
        appendGroup(*decoded, bits, symbols, padding);
    }
    myDecodedBytes = decoded;
    std::string().swap(myEncodedText);
}
