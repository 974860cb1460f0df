#ifndef FB2METAINFOREADER_H
#define FB2METAINFOREADER_H

#include <string>

#include "FB2Reader.h"

class BookRecord;

// Reads the title-info of a FictionBook 2 description into a book record:
// title, authors, language, genres as tags and the series. Stops at the
// first body.
class FB2MetaInfoReader : public FB2Reader {
public:
    enum ReadState {
        OUTSIDE_TITLE_INFO = 0,
        IN_TITLE_INFO = 1,
        IN_BOOK_TITLE = 2,
        IN_AUTHOR = 3,
        IN_FIRST_NAME = 4,
        IN_MIDDLE_NAME = 5,
        IN_LAST_NAME = 6,
        IN_LANG = 7,
        IN_GENRE = 8,
    };

    // Clears the record's authors, title, language and tags.
    explicit FB2MetaInfoReader(BookRecord &book);
    ~FB2MetaInfoReader() override;

    bool readMetaInfo();

protected:
    void characterDataHandler(const char *text, int length) override;
    void startTagHandler(int tag, const char **attributes) override;
    void endTagHandler(int tag) override;

private:
    void enter(ReadState from, ReadState to);
    void finishAuthor();
    void finishGenre();

    BookRecord &myBook;
    ReadState myReadState = OUTSIDE_TITLE_INFO;
    std::string myFirstName;
    std::string myMiddleName;
    std::string myLastName;
    std::string myBuffer;
};

#endif // FB2METAINFOREADER_H
