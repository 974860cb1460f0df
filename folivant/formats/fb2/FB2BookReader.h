#ifndef FB2BOOKREADER_H
#define FB2BOOKREADER_H

#include <string>
#include <vector>

#include "BookReader.h"
#include "FB2Reader.h"

class BookModel;
class KXBase64EncodedImage;

// Fills a book model from a FictionBook 2 document in one pass: the
// description's annotation and cover, then the main bodies into the main
// text with a contents entry per section, the notes bodies into footnote
// texts by id, and every picture binary into the model's images.
class FB2BookReader : public FB2Reader {
public:
    explicit FB2BookReader(BookModel &model);
    ~FB2BookReader() override;

    // False only when the book's file cannot be opened.
    bool readBook();

protected:
    void characterDataHandler(const char *text, int length) override;
    void startTagHandler(int tag, const char **attributes) override;
    void endTagHandler(int tag) override;

private:
    int mainParagraphCount() const;
    void startParagraph();
    void startSection();
    void endSection();
    void startTitle();
    void endTitle();
    void startBody(const char **attributes);
    void startLink(const char **attributes);
    void startImage(const char **attributes);
    void startBinary(const char *id, const char **attributes);
    void endBinary();

    BookModel &myModel;
    int mySectionDepth = 0;
    int myBodyCounter = 0;
    bool myReadMainText = false;
    bool myInsideCoverpage = false;
    int myBodyStartParagraphCount = -1;
    std::string myCoverImageReference;
    bool myInsidePoem = false;
    BookReader myBookReader;
    KXBase64EncodedImage *myCurrentImage = nullptr;
    bool myProcessingImage = false;
    std::vector<std::string> myImageBuffer;
    bool mySectionStarted = false;
    bool myInsideTitle = false;
    int myHyperlinkKind = 0;
    int myTitleMark = 0;
};

#endif // FB2BOOKREADER_H
