// kxtool hyph LANG WORD...: each word on its own line with "-" at every
// place where the engine's hyphenator would break it, using the patterns of
// LANG from hyphenationPatterns.zip in the framework folder. A language
// without patterns is an error, so that a typo is not read as "no breaks".

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "KXTextHyphenator.h"
#include "KXTextTeXHyphenator.h"
#include "KXUnicodeUtil.h"
#include "KxCommand.h"

namespace {

std::string hyphenated(const std::string &word) {
    const std::vector<unsigned char> mask = KXTextHyphenator::instance().info(word);
    std::string out;
    const char *data = word.data();
    std::size_t offset = 0;
    for (std::size_t i = 0; offset < word.size(); ++i) {
        if (i < mask.size() && mask[i] != 0) {
            out += '-';
        }
        // Counted by the lead byte, as the hyphenator's decoder counts.
        const std::size_t size =
            std::min<std::size_t>(utf8CharsToBytes(data + offset, 1), word.size() - offset);
        out.append(data + offset, size);
        offset += size;
    }
    return out;
}

int runHyph(const std::vector<std::string> &args) {
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: kxtool hyph LANG WORD...\n");
        return 2;
    }
    KXTextHyphenator &hyphenator = KXTextHyphenator::instance();
    hyphenator.load(args[0]);
    KXTextTeXHyphenator *tex = dynamic_cast<KXTextTeXHyphenator *>(&hyphenator);
    if (tex != nullptr && tex->patternCount() == 0) {
        KXTextHyphenator::deleteInstance();
        return kxFail("no hyphenation patterns for language '" + args[0] + "'");
    }
    for (std::size_t i = 1; i < args.size(); ++i) {
        std::printf("%s\n", hyphenated(args[i]).c_str());
    }
    KXTextHyphenator::deleteInstance();
    return std::fflush(stdout) == 0 ? 0 : kxFail("cannot write standard output");
}

const KxCommand hyph("hyph", "LANG WORD...", "each WORD with \"-\" where it may be broken",
                     runHyph);

} // namespace
