#include "TextContentSniffer.h"

#include <cctype>
#include <string>
#include <vector>

#include "KXInputStream.h"

bool TextContentSniffer::looksLikeHtml(KXInputStream &stream) const {
    if (!stream.open()) {
        return false;
    }
    std::vector<char> block(1024);
    std::string gathered;
    bool skipping = true;
    while (gathered.size() < 6) {
        const std::size_t n = stream.read(block.data(), block.size());
        if (n == 0) {
            break;
        }
        for (std::size_t i = 0; i < n && gathered.size() < 6; ++i) {
            const unsigned char c = static_cast<unsigned char>(block[i]);
            if (skipping && ((c >= 9 && c <= 13) || c == 32)) {
                continue;
            }
            skipping = false;
            gathered += static_cast<char>(std::tolower(c));
        }
    }
    stream.close();
    return gathered == "<html>";
}

bool TextContentSniffer::looksLikePpl(KXInputStream &stream) const {
    if (!stream.open()) {
        return false;
    }
    char bytes[5];
    const std::size_t n = stream.read(bytes, sizeof(bytes));
    stream.close();
    return n == 5 && std::string(bytes, 5) == "PPL\r\n";
}
