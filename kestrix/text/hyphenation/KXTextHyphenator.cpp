#include "KXTextHyphenator.h"

#include "KXTextTeXHyphenator.h"

KXTextHyphenator *KXTextHyphenator::ourInstance = nullptr;

KXTextHyphenator &KXTextHyphenator::instance() {
    if (ourInstance == nullptr) {
        ourInstance = new KXTextTeXHyphenator();
    }
    return *ourInstance;
}

void KXTextHyphenator::deleteInstance() {
    if (ourInstance != nullptr) {
        ourInstance->unload();
        delete ourInstance;
        ourInstance = nullptr;
    }
}

KXTextHyphenator::~KXTextHyphenator() = default;

namespace {

// The caret and the apostrophe count as letters: the pattern sets use
// them inside words ("l'homme"). Plain ASCII needs no character table, as
// in the engine's case changes of ASCII strings: its letters are A-Z and
// a-z, so that a book in English is hyphenated without loading the table
// (half a million instructions).
bool isHyphenationLetter(KXUcs4Char ch) {
    if (ch < 0x80) {
        const KXUcs4Char lower = ch | 0x20;
        return ch == '^' || ch == '\'' || (lower >= 'a' && lower <= 'z');
    }
    return isLetterChar(ch);
}

KXUcs4Char hyphenationLowerCase(KXUcs4Char ch) {
    if (ch < 0x80) {
        return ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch;
    }
    return charToLowerCase(ch);
}

} // namespace

void KXTextHyphenator::forgetLastWord() {
    myLastWord.clear();
    myLastMask.clear();
}

std::vector<unsigned char> KXTextHyphenator::info(const char *utf8, std::size_t byteSize) {
    if (!myLastMask.empty() && myLastWord.size() == byteSize &&
        myLastWord.compare(0, byteSize, utf8, byteSize) == 0) {
        return myLastMask;
    }
    static KXUcs4String chars;
    static KXUcs4String codes;
    static std::vector<unsigned char> isLetter;

    utf8ToUcs4Vector(chars, utf8, byteSize);
    const int n = static_cast<int>(chars.size());
    codes.assign(n + 2, ' ');
    isLetter.assign(n, 0);
    for (int i = 0; i < n; ++i) {
        if (isHyphenationLetter(chars[i])) {
            isLetter[i] = 1;
            codes[i + 1] = hyphenationLowerCase(chars[i]);
        }
    }

    std::vector<unsigned char> mask(n + 1, 0);
    hyphenate(codes.data(), mask.data(), n + 2);

    const auto letterOrHyphen = [](int i) { return isLetter[i] != 0 || chars[i] == '-'; };
    for (int i = 0; i <= n; ++i) {
        if (i < 2 || i > n - 2) {
            mask[i] = 0;
        } else if (chars[i - 1] == '-') {
            // A word already hyphenated breaks after its hyphen, whatever
            // the patterns say, unless one letter would stand before it.
            mask[i] = i != 2 && letterOrHyphen(i - 3) && letterOrHyphen(i - 2) &&
                              letterOrHyphen(i) && letterOrHyphen(i + 1)
                          ? 1
                          : 0;
        } else {
            mask[i] =
                mask[i] != 0 && isLetter[i - 2] && isLetter[i - 1] && isLetter[i] && isLetter[i + 1]
                    ? 1
                    : 0;
        }
    }
    myLastWord.assign(utf8, byteSize);
    myLastMask = mask;
    return mask;
}
