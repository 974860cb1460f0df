/*
 * Reads tokens byte by byte and converts them to numbers. next() notes whether a newline ended its
 * token, and skipLine() relies on that, so it has to follow the next() whose line it skips.
 */
#include "ImageTokenReader.h"

#include <cctype>

ImageTokenReader::Result ImageTokenReader::next(std::string &token) {
    token.clear();
    int c = std::fgetc(m_file);
    while (c != EOF && std::isspace(c)) {
        c = std::fgetc(m_file);
    }
    if (c == EOF) {
        return End;
    }
    while (c != EOF && !std::isspace(c)) {
        // A 32nd character ends the attempt; it is already consumed, and the rest of the token
        // stays in the file.
        if (token.size() == MaxToken) {
            return TooLong;
        }
        token.push_back(char(c));
        c = std::fgetc(m_file);
    }
    m_endedLine = c == '\n';
    return Token;
}

void ImageTokenReader::skipLine() {
    // The newline went with the token; reading on would swallow the following line.
    if (m_endedLine) {
        m_endedLine = false;
        return;
    }
    int c = std::fgetc(m_file);
    while (c != EOF && c != '\n') {
        c = std::fgetc(m_file);
    }
}

bool ImageTokenReader::decimal(const std::string &token, int &value) {
    // Nine digits reach 999999999 at most, which fits an int.
    if (token.empty() || token.size() > 9) {
        return false;
    }
    int v = 0;
    for (char c : token) {
        if (c < '0' || c > '9') {
            return false;
        }
        v = v * 10 + (c - '0');
    }
    value = v;
    return true;
}

bool ImageTokenReader::number(const std::string &token, long &value) {
    if (token.size() > 2 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X')) {
        // "0x" and at most eight digits.
        if (token.size() > 10) {
            return false;
        }
        long v = 0;
        for (size_t i = 2; i < token.size(); ++i) {
            const int c = std::tolower(static_cast<unsigned char>(token[i]));
            if (!std::isxdigit(c)) {
                return false;
            }
            // "0x1F" gives 1, then 16 + 15 = 31.
            v = v * 16 + (std::isdigit(c) ? c - '0' : c - 'a' + 10);
        }
        value = v;
        return true;
    }
    int v = 0;
    if (!decimal(token, v)) {
        return false;
    }
    value = v;
    return true;
}
