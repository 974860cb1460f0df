#ifndef KXTEXTTEXHYPHENATOR_H
#define KXTEXTTEXHYPHENATOR_H

#include <string>
#include <vector>

#include "KXInputStream.h"
#include "KXSharedPtr.h"
#include "KXTextHyphenator.h"

class KXTextTeXPattern;

// Liang's method over the TeX patterns of one language, read from the
// member "<language>.pattern" of hyphenationPatterns.zip in the framework
// folder and searched by halving in their sorted vector.
class KXTextTeXHyphenator : public KXTextHyphenator {
public:
    KXTextTeXHyphenator() = default;
    ~KXTextTeXHyphenator() override;

    // A language code that is not letters with an optional region or
    // script ("en", "pt-BR", "sr_Latn") names no member: the book's code
    // never becomes part of a path unchecked. Such a code loads nothing.
    void load(const std::string &language) override;
    void unload() override;
    const std::string &language() const override { return myLanguage; }
    void hyphenate(const KXUcs4Char *codes, unsigned char *mask, int length) override;

    // Replaces the patterns by those of one pattern document; what was read
    // before a parse error is kept. The language is not changed.
    void readPatterns(const KXSharedPtr<KXInputStream> &stream);

    std::size_t patternCount() const { return myPatterns.size(); }

    static bool isValidLanguageCode(const std::string &language);
    // The archive path of a language's patterns.
    static std::string patternFilePath(const std::string &language);

private:
    void sortPatterns();

    std::vector<KXTextTeXPattern *> myPatterns;
    std::string myLanguage;

    friend class KXTextHyphenationReader;
};

#endif // KXTEXTTEXHYPHENATOR_H
