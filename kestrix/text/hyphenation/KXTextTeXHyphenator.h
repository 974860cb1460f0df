#ifndef KXTEXTTEXHYPHENATOR_H
#define KXTEXTTEXHYPHENATOR_H

#include <memory>
#include <string>
#include <vector>

#include "KXInputStream.h"
#include "KXSharedPtr.h"
#include "KXTextHyphenator.h"
#include "KXTextPatternTable.h"
#include "KXTextTeXPattern.h"

// Liang's method over the TeX patterns of one language, read from the
// member "<language>.pattern" of hyphenationPatterns.zip in the framework
// folder, held in a flat table once read (KXTextPatternTable).
class KXTextTeXHyphenator : public KXTextHyphenator {
public:
    KXTextTeXHyphenator() = default;
    ~KXTextTeXHyphenator() override;

    // A language code that is not letters with an optional region or
    // script ("en", "pt-BR", "sr_Latn") names no member: the book's code
    // never becomes part of a path unchecked. Such a code loads nothing.
    // The patterns are read when a word is first hyphenated (or counted):
    // a book laid out without hyphenation never waits for them.
    void load(const std::string &language) override;
    void unload() override;
    const std::string &language() const override { return myLanguage; }
    void hyphenate(const KXUcs4Char *codes, unsigned char *mask, int length) override;

    // Replaces the patterns by those of one pattern document; what was read
    // before a parse error is kept. The language is not changed.
    void readPatterns(const KXSharedPtr<KXInputStream> &stream);

    std::size_t patternCount() {
        readPendingPatterns();
        return myTable.count();
    }
    // In search order once read from a file or a stream: made from the
    // table when asked for, for the tools and tests that list them.
    const std::vector<KXTextTeXPattern *> &patterns();

    static bool isValidLanguageCode(const std::string &language);
    // The archive path of a language's patterns.
    static std::string patternFilePath(const std::string &language);

private:
    // The patterns read without the XML reader, with their symbols and
    // values, one store a document: the patterns point into the arrays.
    // A store read from the cache holds the whole cache file instead.
    struct PatternStore {
        std::unique_ptr<KXUcs4Char[]> symbols;
        std::unique_ptr<unsigned char[]> values;
        std::shared_ptr<void> file;
        std::vector<KXTextTeXPattern> patterns;
    };

    // Appends the patterns of one pattern document.
    void readDocument(const KXSharedPtr<KXInputStream> &stream);
    // Sorts the patterns read and moves them to the table.
    void sortPatterns();
    // Reads the first of myPendingFiles that holds patterns.
    void readPendingPatterns();
    // The patterns of one pattern file, sorted, from the cache when it
    // holds them; false when the file gave none.
    bool readPatternFile(const std::string &file);

    // Every pattern being read, in the stores or in myParsedPatterns,
    // until they are moved to the table; after that, those patterns()
    // listed.
    std::vector<KXTextTeXPattern *> myPatterns;
    // Those the XML reader made.
    std::vector<std::unique_ptr<KXTextTeXPattern>> myParsedPatterns;
    std::string myLanguage;
    // The pattern files the last load names, in the order tried, until
    // they are read.
    std::vector<std::string> myPendingFiles;
    std::vector<PatternStore> myStores;
    KXTextPatternTable myTable;

    friend class KXTextHyphenationReader;
    friend class KXTextPatternListReader;
    friend class KXTextPatternCache;
};

#endif // KXTEXTTEXHYPHENATOR_H
