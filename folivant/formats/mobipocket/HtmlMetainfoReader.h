#ifndef HTMLMETAINFOREADER_H
#define HTMLMETAINFOREADER_H

#include <string>

#include "HtmlReader.h"

class BookRecord;

// Title, authors and subjects of a Palm-family HTML text from the Dublin
// Core tags of its head; stops at BODY.
class HtmlMetainfoReader : public HtmlReader {
public:
    enum ReadType { TITLE = 1, AUTHORS = 2, TAGS = 4 };

    HtmlMetainfoReader(BookRecord &book, const std::string &encoding, unsigned readType);
    ~HtmlMetainfoReader() override;

    const std::string &title() const { return myTitle; }

protected:
    void startDocumentHandler() override;
    void endDocumentHandler() override;
    bool tagHandler(const HtmlTag &tag) override;
    bool characterDataHandler(const char *text, std::size_t length, bool convert) override;

private:
    BookRecord &myBook;
    const unsigned myReadType;
    bool myReadTitle = false;
    bool myReadAuthors = false;
    bool myReadTags = false;
    std::string myBuffer;
    std::string myTitle;
};

#endif // HTMLMETAINFOREADER_H
