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
    if (myTable.empty()) {
        return false;
    }
    cache.write(myTable);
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
    if (!std::is_sorted(myPatterns.begin(), myPatterns.end(), less)) {
        // Stable, so that of two equal patterns the one read first is found.
        std::stable_sort(myPatterns.begin(), myPatterns.end(), less);
    }
    myTable = KXTextPatternTable::fromPatterns(myPatterns);
    myPatterns.clear();
    myParsedPatterns.clear();
    myStores.clear();
}

const std::vector<KXTextTeXPattern *> &KXTextTeXHyphenator::patterns() {
    readPendingPatterns();
    if (!myPatterns.empty() || myTable.empty()) {
        return myPatterns;
    }
    PatternStore store;
    store.symbols.reset(new KXUcs4Char[myTable.symbolCount() + 1]);
    store.patterns.reserve(myTable.count());
    KXUcs4Char *symbol = store.symbols.get();
    for (std::size_t i = 0; i < myTable.count(); ++i) {
        const std::int32_t length = myTable.length(i);
        for (std::int32_t k = 0; k < length; ++k) {
            symbol[k] = myTable.symbol(i, k);
        }
        store.patterns.emplace_back(symbol, myTable.values(i), length);
        symbol += length;
    }
    for (KXTextTeXPattern &pattern : store.patterns) {
        myPatterns.push_back(&pattern);
    }
    myStores.push_back(std::move(store));
    return myPatterns;
}

void KXTextTeXHyphenator::unload() {
    forgetLastWord();
    myPendingFiles.clear();
    myPatterns.clear();
    myParsedPatterns.clear();
    myStores.clear();
    myTable = KXTextPatternTable();
}

void KXTextTeXHyphenator::hyphenate(const KXUcs4Char *codes, unsigned char *mask, int length) {
    if (length < 1) {
        return;
    }
    readPendingPatterns();
    if (myTable.empty()) {
        std::memset(mask, 0, length - 1);
        return;
    }
    static std::vector<unsigned char> values;
    values.assign(length + 1, 0);
    myTable.apply(codes, length, values.data());
    for (int i = 0; i + 1 < length; ++i) {
        mask[i] = values[i + 1] & 1;
    }
}
