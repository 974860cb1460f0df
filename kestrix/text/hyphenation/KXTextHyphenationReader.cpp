#include "KXTextHyphenationReader.h"

#include <cstring>

#include "KXTextTeXHyphenator.h"
#include "KXTextTeXPattern.h"

namespace {

const char PatternTag[] = "pattern";

} // namespace

KXTextHyphenationReader::KXTextHyphenationReader(KXTextTeXHyphenator &hyphenator)
    : myHyphenator(hyphenator) {}

void KXTextHyphenationReader::startElementHandler(const char *tag, const char **) {
    if (std::strcmp(tag, PatternTag) == 0) {
        myReadPattern = true;
    }
}

void KXTextHyphenationReader::endElementHandler(const char *tag) {
    if (std::strcmp(tag, PatternTag) == 0) {
        myReadPattern = false;
        if (!myBuffer.empty()) {
            myHyphenator.myParsedPatterns.emplace_back(KXTextTeXPattern::fromText(myBuffer));
            myHyphenator.myPatterns.push_back(myHyphenator.myParsedPatterns.back().get());
        }
        myBuffer.clear();
    }
}

void KXTextHyphenationReader::characterDataHandler(const char *text, int length) {
    if (myReadPattern && length > 0) {
        myBuffer.append(text, length);
    }
}
