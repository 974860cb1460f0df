#ifndef CHMCHARSETREADER_H
#define CHMCHARSETREADER_H

#include <string>

#include "HtmlReader.h"

// Reads the head of a CHM page for the character set a META tag declares;
// the last declaration before BODY wins, as on an HTML page.
class CHMCharsetReader : public HtmlReader {
public:
    CHMCharsetReader();
    ~CHMCharsetReader() override;

    // Empty when the page declares none.
    const std::string &charset() const { return myCharset; }

protected:
    void startDocumentHandler() override;
    void endDocumentHandler() override;
    bool tagHandler(const HtmlTag &tag) override;
    bool characterDataHandler(const char *text, std::size_t length, bool convert) override;

private:
    std::string myCharset;
};

#endif // CHMCHARSETREADER_H
