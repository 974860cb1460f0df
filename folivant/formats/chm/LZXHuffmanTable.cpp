#include "LZXHuffmanTable.h"

bool LZXHuffmanTable::build() {
    std::uint8_t longest = 0;
    for (std::uint8_t length : lengths) {
        if (length > longest) {
            longest = length;
        }
    }
    if (longest > 16) {
        return false;
    }
    maxLength = longest;
    const std::size_t full = std::size_t(1) << longest;
    table.clear();
    table.reserve(full);
    for (unsigned length = 1; length <= longest; ++length) {
        const std::size_t copies = std::size_t(1) << (longest - length);
        for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol) {
            if (lengths[symbol] != length) {
                continue;
            }
            if (table.size() + copies > full) {
                return false;
            }
            table.insert(table.end(), copies, static_cast<std::uint16_t>(symbol));
        }
    }
    table.resize(full, 0);
    return true;
}
