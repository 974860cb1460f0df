#ifndef KXTEXTPATTERNLISTREADER_H
#define KXTEXTPATTERNLISTREADER_H

#include <cstddef>
#include <string>

class KXTextTeXHyphenator;

// Reads a pattern document in the one plain form every member of the
// shipped archive takes: the XML declaration, "<patterns>", then one
// "<pattern>TEXT</pattern>" a line and "</patterns>", each line ended by a
// line feed, TEXT being printable ASCII other than "<", ">" and "&", and
// well-formed UTF-8 up to U+FFFF. It reads such a document without an XML
// parser, into one store for all its patterns: an English book would
// otherwise spend a quarter of its opening parsing its patterns. Anything else (other markup,
// a reference, a comment, a carriage return, a character XML refuses) is
// left to KXTextHyphenationReader, which reads every pattern document.
class KXTextPatternListReader {
public:
    // Appends the patterns of the document to the hyphenator's, in
    // document order, as KXTextHyphenationReader would; false, with
    // nothing appended, when the document is not in the plain form.
    static bool read(const char *document, std::size_t size, KXTextTeXHyphenator &hyphenator);
    static bool read(const std::string &document, KXTextTeXHyphenator &hyphenator) {
        return read(document.data(), document.size(), hyphenator);
    }
};

#endif // KXTEXTPATTERNLISTREADER_H
