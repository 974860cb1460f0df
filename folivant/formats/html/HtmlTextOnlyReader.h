#ifndef HTMLTEXTONLYREADER_H
#define HTMLTEXTONLYREADER_H

#include <cstddef>

#include "HtmlReader.h"

// The text of a page without its markup and scripts, each tag boundary one
// line end at most, into a buffer of the caller.
class HtmlTextOnlyReader : public HtmlReader {
public:
    HtmlTextOnlyReader(char *buffer, std::size_t limit);
    ~HtmlTextOnlyReader() override;

    std::size_t filled() const { return myFilled; }

protected:
    void startDocumentHandler() override;
    void endDocumentHandler() override;
    bool tagHandler(const HtmlTag &tag) override;
    bool characterDataHandler(const char *text, std::size_t length, bool convert) override;

private:
    char *const myBuffer;
    const std::size_t myLimit;
    std::size_t myFilled = 0;
    bool myIgnoring = false;
};

#endif // HTMLTEXTONLYREADER_H
