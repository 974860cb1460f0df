#ifndef HHCREADER_H
#define HHCREADER_H

#include <string>
#include <vector>

#include "BookReader.h"
#include "HtmlReader.h"

class BookModel;
class CHMReferenceQueue;

// The contents file (.hhc) of a CHM book: OBJECT entries with Name and
// Local parameters, nested by UL lists. With a model it builds the
// contents tree; either way it queues the page of every entry.
class HHCReader : public HtmlReader {
public:
    HHCReader(CHMReferenceQueue &queue, BookModel *model, const std::string &encoding);
    ~HHCReader() override;

    // Points every entry at the first paragraph of its page, once the
    // pages are read.
    void resolveContentsTargets();

protected:
    void startDocumentHandler() override;
    void endDocumentHandler() override;
    bool tagHandler(const HtmlTag &tag) override;
    bool characterDataHandler(const char *text, std::size_t length, bool convert) override;

private:
    CHMReferenceQueue &myQueue;
    BookModel *myModel;
    KXSharedPtr<BookReader> myBookReader;
    std::string myName;
    std::string myPage;
    std::vector<std::string> myPages;
    bool myNewLevel = false;
};

#endif // HHCREADER_H
