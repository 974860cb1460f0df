#ifndef TXTBOOKREADER_H
#define TXTBOOKREADER_H

#include <string>

#include "BookReader.h"
#include "TxtReader.h"

class BookModel;
class PlainTextFormatOptions;

// The plain-text reader's counters, kept across the passes of one book.
extern int ContentsEntryCount;
extern int TextLineCount;
extern int LastContentsLine;
extern int ContentsEntryAdded;
// 1 while a plain-text book is read.
extern unsigned char PlainTextBookFlag;

// Turns the lines of a plain text into paragraphs and section titles as
// the file's layout options say.
class TxtBookReader : public TxtReader, public BookReader {
public:
    TxtBookReader(BookModel &model, const PlainTextFormatOptions &options,
                  const std::string &encoding);
    ~TxtBookReader() override;

    void closeCurrentParagraph();

    // Installs the counters above in the book model's hooks.
    static void installCounters();

protected:
    void startDocumentHandler() override;
    void endDocumentHandler() override;
    bool characterDataHandler(std::string &text) override;
    bool newLineHandler() override;
    bool readsNoFurther() const override { return isModelFull(); }

private:
    const PlainTextFormatOptions &format;
    int emptyLineRun = 0;
    bool insideContentsEntry = false;
    bool lastLineBlank = true;
    bool atLineStart = true;
    int indentWidth = 0;
    bool titleMode = true;
};

#endif // TXTBOOKREADER_H
