#ifndef ORDESCRIPTIONREADER_H
#define ORDESCRIPTIONREADER_H

#include <string>
#include <vector>

#include "KXXMLReader.h"

class BookRecord;

// Reads the title and the authors of an OpenReader book from the
// description's metadata section, and stops at its end.
class ORDescriptionReader : public KXXMLReader {
public:
    enum ReadState {
        NONE = 0,
        AUTHOR = 1,
        TITLE = 2,
    };

    // Clears the record's authors and title.
    explicit ORDescriptionReader(BookRecord &book);
    ~ORDescriptionReader() override;

    bool readDescription();

protected:
    void startElementHandler(const char *tag, const char **attributes) override;
    void endElementHandler(const char *tag) override;
    void characterDataHandler(const char *text, int length) override;
    const std::vector<std::string> &externalEntityFiles() const override;

private:
    // Adds the title text read since the last call to the record's title.
    void storeTitleText();

    BookRecord &myBook;
    bool myInMetadata = false;
    ReadState myReadState = NONE;
    std::string myAuthorBuffer;
    std::string myTitleBuffer;
};

#endif // ORDESCRIPTIONREADER_H
