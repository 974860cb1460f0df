#ifndef ENCODINGREADER_H
#define ENCODINGREADER_H

#include <string>

#include "KXXMLReader.h"

// Reads a table file of the encodings folder:
//
//     <encoding bytes="1">
//       <char code="A8" unicode="0401"/>
//     </encoding>
//
// "encoding" gives the byte count (1 when its first attribute is not
// "bytes"); every "char" gives a code and its Unicode value, both
// hexadecimal, by its first two attributes whatever their names.
class EncodingReader : public KXXMLReader {
public:
    explicit EncodingReader(const std::string &encoding);

protected:
    // Reads the file; true when it opened and its root element was closed,
    // which a file cut short or damaged on the way never does.
    bool readTableFile();

    void startElementHandler(const char *tag, const char **attributes) override;
    void endElementHandler(const char *tag) override;

    // True at an "encoding" element, after the byte count was taken.
    static bool isEncodingTag(const char *tag);
    // A "char" element with its two values; false for any other element and
    // for one with fewer than two attributes.
    static bool readCharEntry(const char *tag, const char **attributes, long &code, long &unicode);
    // What a table holds for a Unicode value: U+FFFD for a value that no
    // table slot can hold.
    static long storableUnicode(long unicode);

    const std::string myFilePath;
    int myBytesNumber = 1;
    bool myEncodingSeen = false;

private:
    int myDepth = 0;
    bool myRootClosed = false;
};

#endif // ENCODINGREADER_H
