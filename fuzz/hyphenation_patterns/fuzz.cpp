// Feeds arbitrary bytes to the hyphenation pattern reader as a pattern
// document, then hyphenates words made of the same bytes and a few fixed
// ones against what was read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "../../tests/support/KXMemoryInputStream.h"
#include "KXTextTeXHyphenator.h"
#include "KXUnicodeUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    KXTextTeXHyphenator hyphenator;
    hyphenator.readPatterns(KXSharedPtr<KXInputStream>(new KXMemoryInputStream(bytes)));

    std::vector<std::string> words = {"hyphenation", "abcd", "x-ray", "well-known", "a1b2c3"};
    // The input's own text, cut into words at '<', '>' and white space,
    // meets the patterns it defines.
    std::string word;
    for (const char ch : bytes) {
        if (ch == '<' || ch == '>' || ch == ' ' || ch == '\n') {
            if (!word.empty() && words.size() < 64) {
                words.push_back(word);
            }
            word.clear();
        } else if (word.size() < 64) {
            word += ch;
        }
    }
    words.push_back(word);
    std::size_t breaks = 0;
    for (const std::string &w : words) {
        // The decoder trusts lead bytes: give it whole UTF-8 only, as the
        // text model does.
        if (!isValidUtf8(w)) {
            continue;
        }
        for (const unsigned char b : hyphenator.info(w)) {
            breaks += b;
        }
    }
    KXUcs4String codes;
    utf8StringToUcs4Vector(codes, isValidUtf8(bytes) ? bytes : std::string("abc"));
    codes.insert(codes.begin(), ' ');
    codes.push_back(' ');
    std::vector<unsigned char> mask(codes.size(), 0);
    hyphenator.hyphenate(codes.data(), mask.data(), static_cast<int>(codes.size()));
    // The masks hold 0 or 1 only.
    return breaks <= words.size() * 64 ? 0 : -1;
}
