#include "IConvEncodingConverter.h"

#include <cerrno>
#include <cstring>

namespace {

const iconv_t FailedDescriptor = reinterpret_cast<iconv_t>(-1);
const std::size_t IconvError = static_cast<std::size_t>(-1);

// No character of any encoding iconv offers takes more bytes than this; a
// longer "unfinished" tail can only be damaged text.
const std::size_t MaxHeldBack = 8;
// Room for what iconv's state may still hold (a letter waiting for a
// combining mark) plus one replacement character.
const std::size_t StateRoom = 32;

// The first character of UTF-8 produced by iconv (always well formed).
int firstCharOf(const char *data, std::size_t length) {
    if (length == 0) {
        return -1;
    }
    const unsigned char *bytes = reinterpret_cast<const unsigned char *>(data);
    const unsigned char first = bytes[0];
    std::size_t count = 1;
    int value = first;
    if (first >= 0xF0) {
        count = 4;
        value = first & 0x07;
    } else if (first >= 0xE0) {
        count = 3;
        value = first & 0x0F;
    } else if (first >= 0xC0) {
        count = 2;
        value = first & 0x1F;
    }
    if (count > length) {
        return -1;
    }
    for (std::size_t i = 1; i < count; ++i) {
        value = (value << 6) | (bytes[i] & 0x3F);
    }
    return value;
}

} // namespace

IConvEncodingConverter::IConvEncodingConverter(const std::string &encoding)
    : myDescriptor(encoding.empty() ? FailedDescriptor : iconv_open("utf-8", encoding.c_str())) {}

IConvEncodingConverter::~IConvEncodingConverter() {
    if (isOpen()) {
        iconv_close(myDescriptor);
    }
}

bool IConvEncodingConverter::isOpen() const {
    return myDescriptor != FailedDescriptor;
}

void IConvEncodingConverter::convert(std::string &dst, const char *start, const char *end) {
    if (start == nullptr || end <= start || !isOpen()) {
        return;
    }
    if (myHeldBack.empty()) {
        const std::size_t left = convertBytes(dst, start, end - start);
        if (left > 0) {
            myHeldBack.assign(end - left, end);
        }
    } else {
        myHeldBack.append(start, end);
        const std::size_t left = convertBytes(dst, myHeldBack.data(), myHeldBack.size());
        myHeldBack.erase(0, myHeldBack.size() - left);
    }
}

std::size_t IConvEncodingConverter::convertBytes(std::string &dst, const char *input,
                                                 std::size_t length) {
    std::size_t used = dst.size();
    // Three output bytes per input byte hold every character of one chunk
    // but the rarest; those grow the room below.
    dst.resize(used + 3 * length + StateRoom);
    char *in = const_cast<char *>(input);
    std::size_t inLeft = length;
    while (inLeft > 0) {
        char *out = &dst[used];
        std::size_t outLeft = dst.size() - used;
        const std::size_t result = iconv(myDescriptor, &in, &inLeft, &out, &outLeft);
        used = out - dst.data();
        if (result != IconvError) {
            break;
        }
        const int error = errno;
        if (error == E2BIG) {
            dst.resize(dst.size() + 3 * inLeft + StateRoom);
            continue;
        }
        if (error == EINVAL && inLeft <= MaxHeldBack) {
            break;
        }
        // An invalid byte (or a tail too long to be one character): what
        // came before it is finished, the byte becomes U+FFFD.
        if (dst.size() - used < StateRoom) {
            dst.resize(used + StateRoom);
        }
        appendPendingState(dst, used);
        std::memcpy(&dst[used], ReplacementCharacter, 3);
        used += 3;
        ++in;
        --inLeft;
    }
    dst.resize(used);
    return inLeft;
}

void IConvEncodingConverter::appendPendingState(std::string &dst, std::size_t &used) {
    char *out = &dst[used];
    std::size_t outLeft = dst.size() - used;
    iconv(myDescriptor, nullptr, nullptr, &out, &outLeft);
    used = out - dst.data();
    // Should the state not have fitted, drop it rather than keep it.
    iconv(myDescriptor, nullptr, nullptr, nullptr, nullptr);
}

void IConvEncodingConverter::flush(std::string &dst) {
    if (!isOpen()) {
        return;
    }
    std::size_t used = dst.size();
    dst.resize(used + StateRoom);
    appendPendingState(dst, used);
    if (!myHeldBack.empty()) {
        std::memcpy(&dst[used], ReplacementCharacter, 3);
        used += 3;
        myHeldBack.clear();
    }
    dst.resize(used);
}

void IConvEncodingConverter::reset() {
    myHeldBack.clear();
    if (isOpen()) {
        iconv(myDescriptor, nullptr, nullptr, nullptr, nullptr);
    }
}

bool IConvEncodingConverter::fillTable(int *table) {
    if (!isOpen()) {
        return false;
    }
    bool oneByteEncoding = true;
    for (int byte = 0; byte < TableSize && oneByteEncoding; ++byte) {
        // Each byte on its own, from the initial state.
        iconv(myDescriptor, nullptr, nullptr, nullptr, nullptr);
        char input = static_cast<char>(byte);
        char *in = &input;
        std::size_t inLeft = 1;
        char output[StateRoom];
        char *out = output;
        std::size_t outLeft = sizeof(output);
        if (iconv(myDescriptor, &in, &inLeft, &out, &outLeft) == IconvError) {
            if (errno == EINVAL) {
                // The first byte of a longer character: a byte table would
                // read such text as something else.
                oneByteEncoding = false;
            } else {
                table[byte] = 0xFFFD;
            }
            continue;
        }
        iconv(myDescriptor, nullptr, nullptr, &out, &outLeft);
        const int value = firstCharOf(output, out - output);
        if (value < 0) {
            // Consumed without a character: a shift of a stateful encoding.
            oneByteEncoding = false;
        } else {
            table[byte] = value;
        }
    }
    iconv(myDescriptor, nullptr, nullptr, nullptr, nullptr);
    myHeldBack.clear();
    return oneByteEncoding;
}
