#ifndef HTMLSECTIONREADER_H
#define HTMLSECTIONREADER_H

#include <string>

#include "HtmlBookReader.h"
#include "KXSharedPtr.h"

class CHMDirectory;
class CHMReferenceQueue;

// Reads the pages of a CHM book one after another into one model: each
// page starts with a label of its name, links between pages become
// internal links (and queue their pages), pictures come from the book.
class HtmlSectionReader : public HtmlBookReader {
public:
    HtmlSectionReader(BookModel &model, const PlainTextFormatOptions &format,
                      const std::string &encoding, const KXSharedPtr<CHMDirectory> &directory,
                      CHMReferenceQueue &queue);
    ~HtmlSectionReader() override;

    void setSectionName(const std::string &name);

    const std::string &sectionName() const { return mySectionName; }
    CHMReferenceQueue &queue() { return myQueue; }
    const KXSharedPtr<CHMDirectory> &directory() const { return myDirectory; }

protected:
    void startDocumentHandler() override;
    void endDocumentHandler() override;
    KXSharedPtr<HtmlTagAction> createAction(const std::string &tagName) override;

private:
    KXSharedPtr<CHMDirectory> myDirectory;
    CHMReferenceQueue &myQueue;
    std::string mySectionName;
};

#endif // HTMLSECTIONREADER_H
