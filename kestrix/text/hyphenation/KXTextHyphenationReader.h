#ifndef KXTEXTHYPHENATIONREADER_H
#define KXTEXTHYPHENATIONREADER_H

#include <string>

#include "KXXMLReader.h"

class KXTextTeXHyphenator;

// Appends the text of every "pattern" element, at any depth, to the
// hyphenator's patterns; other text is ignored, as are empty elements.
class KXTextHyphenationReader : public KXXMLReader {
public:
    explicit KXTextHyphenationReader(KXTextTeXHyphenator &hyphenator);

protected:
    void startElementHandler(const char *tag, const char **attributes) override;
    void endElementHandler(const char *tag) override;
    void characterDataHandler(const char *text, int length) override;

private:
    KXTextTeXHyphenator &myHyphenator;
    bool myReadPattern = false;
    std::string myBuffer;
};

#endif // KXTEXTHYPHENATIONREADER_H
