#ifndef PPLBOOKREADER_H
#define PPLBOOKREADER_H

#include <string>

#include "BookReader.h"
#include "EncodedTextReader.h"

class BookModel;
class KXInputStream;

// Reads PPL, the line markup found inside TCR books: a signature line, an
// opening block up to the second blank line, then body lines that are
// headings ("* "), indented paragraphs (a tab), dropped markers ("<* >")
// or ordinary lines. One paragraph a line.
class PPLBookReader : public EncodedTextReader {
public:
    PPLBookReader(BookModel &model, const std::string &encoding);
    ~PPLBookReader() override;
    PPLBookReader(const PPLBookReader &) = delete;
    PPLBookReader &operator=(const PPLBookReader &) = delete;

    // False only when the stream does not open.
    bool readDocument(KXInputStream &stream);

private:
    void finishLine();
    bool isBlankLine() const;
    void addLineParagraph(int kind);

    BookReader builder;
    char *readBuffer;
    std::string currentLine;
    int blankLineCount = 0;
};

#endif // PPLBOOKREADER_H
