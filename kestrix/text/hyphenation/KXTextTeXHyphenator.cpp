#include "KXTextTeXHyphenator.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "KXCheckedInputStream.h"
#include "KXFile.h"
#include "KXLibrary.h"
#include "KXTextHyphenationReader.h"
#include "KXTextPatternCache.h"
#include "KXTextPatternListReader.h"
#include "KXTextTeXPattern.h"
#include "KXTextTeXPatternLess.h"

namespace {

bool isAsciiLetter(char ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
}

bool isAsciiDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

bool isPrefixOf(const KXTextTeXPattern &key, const KXTextTeXPattern &pattern) {
    return key.length() < pattern.length() &&
           std::equal(key.symbols(), key.symbols() + key.length(), pattern.symbols());
}

using PatternPosition = std::vector<KXTextTeXPattern *>::const_iterator;

// The first pattern from `from` on that is not less than the key, when
// every pattern before `from` is: the same as halving over the whole
// vector. A key one symbol longer than the last lies a few patterns
// further on, among those that share its start, so the search gallops
// out from there before it halves: half the comparisons a word costs.
PatternPosition lowerBoundFrom(PatternPosition from, PatternPosition last,
                               const KXTextTeXPattern &key) {
    const KXTextTeXPatternLess less;
    std::ptrdiff_t step = 1;
    while (last - from > step && less(*(from + step - 1), &key)) {
        from += step;
        step *= 2;
    }
    return std::lower_bound(from, from + std::min(step, last - from), &key, less);
}

} // namespace

KXTextTeXHyphenator::~KXTextTeXHyphenator() {
    unload();
}

bool KXTextTeXHyphenator::isValidLanguageCode(const std::string &language) {
    // Language: 2 to 8 letters; then, after "-" or "_", a region or script
    // of 2 to 8 letters or digits ("GB", "419", "Latn").
    std::size_t i = 0;
    while (i < language.size() && isAsciiLetter(language[i])) {
        ++i;
    }
    if (i < 2 || i > 8) {
        return false;
    }
    if (i == language.size()) {
        return true;
    }
    if (language[i] != '-' && language[i] != '_') {
        return false;
    }
    const std::size_t regionStart = ++i;
    while (i < language.size() && (isAsciiLetter(language[i]) || isAsciiDigit(language[i]))) {
        ++i;
    }
    const std::size_t regionLength = i - regionStart;
    return i == language.size() && regionLength >= 2 && regionLength <= 8;
}

std::string KXTextTeXHyphenator::patternFilePath(const std::string &language) {
    return KXLibrary::FrameworkDirectory + KXLibrary::FileNameDelimiter +
           "hyphenationPatterns.zip" + ":" + language + ".pattern";
}

void KXTextTeXHyphenator::load(const std::string &language) {
    if (language == myLanguage) {
        return;
    }
    myLanguage = language;
    forgetLastWord();
    unload();
    if (!isValidLanguageCode(language)) {
        return;
    }
    // Books name regional variants the archive has no member for ("en-US",
    // "de_DE"): after the exact code, try the region with "-", then the bare
    // language, so such a book is still hyphenated.
    myPendingFiles.push_back(patternFilePath(language));
    const std::size_t separator = language.find_first_of("-_");
    if (separator != std::string::npos) {
        std::string dashed = language;
        dashed[separator] = '-';
        if (dashed != language) {
            myPendingFiles.push_back(patternFilePath(dashed));
        }
        myPendingFiles.push_back(patternFilePath(language.substr(0, separator)));
    }
}

void KXTextTeXHyphenator::readPendingPatterns() {
    if (myPendingFiles.empty()) {
        return;
    }
    const std::vector<std::string> files = std::move(myPendingFiles);
    myPendingFiles.clear();
    for (const std::string &file : files) {
        if (readPatternFile(file)) {
            break;
        }
    }
}

bool KXTextTeXHyphenator::readPatternFile(const std::string &file) {
    const KXTextPatternCache cache(file);
    // Kept in search order: nothing to sort.
    if (cache.read(*this)) {
        return true;
    }
    readDocument(KXFile(file).openInputStream());
    sortPatterns();
    if (myPatterns.empty()) {
        return false;
    }
    cache.write(myPatterns);
    return true;
}

void KXTextTeXHyphenator::readPatterns(const KXSharedPtr<KXInputStream> &stream) {
    unload();
    readDocument(stream);
    sortPatterns();
}

void KXTextTeXHyphenator::readDocument(const KXSharedPtr<KXInputStream> &stream) {
    if (stream.isNull()) {
        return;
    }
    // The patterns are taken whatever their check values say (a member
    // that does not decode gives what it decoded either way): computing
    // them cost a sixth of loading a language's patterns.
    KXCheckedInputStream::spareCheckValues(*stream);
    if (!stream->open()) {
        return;
    }
    // Read straight into the document, left unfilled, in pieces as large
    // as what is left of it: a member inflates into it without a copy in
    // between. A byte more than the stream tells finds its end without
    // growing it; a size past any pattern member's is not believed before
    // it is read.
    const std::size_t MostBelieved = 4 << 20;
    std::size_t capacity = std::min(stream->openedSize(), MostBelieved) + 1;
    std::unique_ptr<char[]> document(new char[capacity]);
    std::size_t size = 0;
    for (std::size_t length; (length = stream->read(document.get() + size, capacity - size)) > 0;) {
        size += length;
        if (size == capacity) {
            const std::size_t larger = std::max<std::size_t>(2 * capacity, 16384);
            std::unique_ptr<char[]> grown(new char[larger]);
            std::memcpy(grown.get(), document.get(), size);
            document = std::move(grown);
            capacity = larger;
        }
    }
    stream->close();
    if (!KXTextPatternListReader::read(document.get(), size, *this)) {
        KXTextHyphenationReader(*this).readDocument(stream);
    }
}

void KXTextTeXHyphenator::sortPatterns() {
    // The shipped members come in search order: one pass finds them so,
    // where sorting would cost a fifth of a small book's start-up.
    const KXTextTeXPatternLess less;
    if (std::is_sorted(myPatterns.begin(), myPatterns.end(), less)) {
        return;
    }
    // Stable, so that of two equal patterns the one read first is found.
    std::stable_sort(myPatterns.begin(), myPatterns.end(), less);
}

void KXTextTeXHyphenator::unload() {
    forgetLastWord();
    myPendingFiles.clear();
    myPatterns.clear();
    myParsedPatterns.clear();
    myStores.clear();
}

void KXTextTeXHyphenator::hyphenate(const KXUcs4Char *codes, unsigned char *mask, int length) {
    if (length < 1) {
        return;
    }
    readPendingPatterns();
    if (myPatterns.empty()) {
        std::memset(mask, 0, length - 1);
        return;
    }
    static std::vector<unsigned char> values;
    values.assign(length + 1, 0);

    const KXTextTeXPatternLess less;
    const auto first = myPatterns.cbegin();
    const auto last = myPatterns.cend();
    for (int start = 0; start + 2 < length; ++start) {
        auto position = first;
        for (int j = 1; j <= length - start; ++j) {
            const KXTextTeXPattern key(codes + start, j);
            if (less(&key, *position)) {
                // A longer key can still reach this pattern only while it
                // is a prefix of it. Otherwise it stays below every pattern
                // from here on, and going on would make a long "word" (a run
                // of text without spaces) cost the square of its length.
                if (isPrefixOf(key, **position)) {
                    continue;
                }
                break;
            }
            position = position == first ? std::lower_bound(first, last, &key, less)
                                         : lowerBoundFrom(position, last, key);
            if (position == last) {
                break;
            }
            if (!less(&key, *position)) {
                (*position)->applyTo(values.data() + start);
            }
        }
    }
    for (int i = 0; i + 1 < length; ++i) {
        mask[i] = values[i + 1] & 1;
    }
}
