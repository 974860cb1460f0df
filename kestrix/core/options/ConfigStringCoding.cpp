#include "ConfigStringCoding.h"

#include <cstddef>

namespace {

bool isSpecialByte(unsigned char byte) {
    switch (byte) {
    case '<':
    case '>':
    case '&':
    case '"':
    case '\'':
    case '\\':
        return true;
    default:
        // The XML parser turns tabs and line ends in attribute values into
        // spaces and refuses other control characters, so they cannot be
        // written as they are.
        return byte < 0x20;
    }
}

// Whether the text is UTF-8 that an XML parser takes back unchanged: no
// overlong forms, no surrogates, nothing beyond U+10FFFF, and neither U+FFFE
// nor U+FFFF.
bool isXmlSafeUtf8(const std::string &text) {
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length;
        unsigned long code;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
        } else {
            return false;
        }
        if (size - i < length) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            code = (code << 6) | (next & 0x3F);
        }
        if ((length == 3 && code < 0x800) || (length == 4 && code < 0x10000) || code > 0x10FFFF ||
            (code >= 0xD800 && code <= 0xDFFF) || code == 0xFFFE || code == 0xFFFF) {
            return false;
        }
        i += length;
    }
    return true;
}

bool needsEscaping(const std::string &text) {
    for (const char c : text) {
        if (isSpecialByte(static_cast<unsigned char>(c))) {
            return true;
        }
    }
    return !isXmlSafeUtf8(text);
}

// The five characters that XML attribute values write as entities: appends
// the entity and returns true, or returns false for any other character.
bool appendXmlEntity(std::string &result, char c) {
    switch (c) {
    case '>':
        result += "&gt;";
        return true;
    case '<':
        result += "&lt;";
        return true;
    case '&':
        result += "&amp;";
        return true;
    case '\'':
        result += "&apos;";
        return true;
    case '"':
        result += "&quot;";
        return true;
    default:
        return false;
    }
}

} // namespace

std::string encodeConfigString(const std::string &text) {
    if (!needsEscaping(text)) {
        return text;
    }
    std::string result;
    result.reserve(text.size() * 6);
    for (const char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (appendXmlEntity(result, c)) {
            continue;
        }
        switch (byte) {
        case '\\':
            result += "\\\\";
            break;
        default:
            if (byte >= 0x20 && byte < 0x7F) {
                result += c;
            } else {
                result += '\\';
                result += static_cast<char>('0' + byte / 100);
                result += static_cast<char>('0' + byte / 10 % 10);
                result += static_cast<char>('0' + byte % 10);
            }
            break;
        }
    }
    return result;
}

std::string decodeConfigString(const std::string &text) {
    if (text.find('\\') == std::string::npos) {
        return text;
    }
    std::string result;
    result.reserve(text.size());
    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size; ++i) {
        if (text[i] != '\\') {
            result += text[i];
            continue;
        }
        if (i + 1 == size) {
            break;
        }
        if (text[i + 1] == '\\') {
            result += '\\';
            ++i;
            continue;
        }
        if (size - i - 1 < 3) {
            break;
        }
        // The digits are not checked; the value wraps modulo 256 as the
        // files of earlier versions expect.
        const int d1 = static_cast<unsigned char>(text[i + 1]) - '0';
        const int d2 = static_cast<unsigned char>(text[i + 2]) - '0';
        const int d3 = static_cast<unsigned char>(text[i + 3]) - '0';
        const int value = ((100 * d1 + 10 * d2 + d3) % 256 + 256) % 256;
        result += static_cast<char>(value);
        i += 3;
    }
    return result;
}

std::string escapeXmlAttribute(const std::string &text) {
    std::string result;
    result.reserve(text.size());
    for (const char c : text) {
        if (!appendXmlEntity(result, c)) {
            result += c;
        }
    }
    return result;
}
