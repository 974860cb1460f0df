#ifndef HTMLDESCRIPTIONREADER_H
#define HTMLDESCRIPTIONREADER_H

#include <string>

#include "HtmlReader.h"

class BookRecord;

// Reads the head of an HTML page into a book record: the first TITLE and
// the character set a META tag declares. Ends at BODY.
class HtmlDescriptionReader : public HtmlReader {
public:
    explicit HtmlDescriptionReader(BookRecord &book, const std::string &encoding);
    ~HtmlDescriptionReader() override;

    // Whether the tag is a META start tag whose CONTENT declares a
    // character set ("text/html; charset=NAME"), and the name it declares.
    static bool declaredCharset(const HtmlTag &tag, std::string &charset);

    // The title read, in UTF-8.
    const std::string &title() const { return myTitle; }

protected:
    void startDocumentHandler() override;
    void endDocumentHandler() override;
    bool tagHandler(const HtmlTag &tag) override;
    bool characterDataHandler(const char *text, std::size_t length, bool convert) override;

private:
    void convertTitleBytes();
    void storeTitle();

    BookRecord &myBook;
    bool myReadingTitle = false;
    // The title so far: converted text, then bytes still to convert.
    std::string myTitleText;
    std::string myTitleBytes;
    std::string myTitle;
};

#endif // HTMLDESCRIPTIONREADER_H
