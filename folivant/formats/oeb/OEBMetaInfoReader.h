#ifndef OEBMETAINFOREADER_H
#define OEBMETAINFOREADER_H

#include <string>
#include <vector>

#include "KXXMLReader.h"

class BookRecord;

// Reads the Dublin Core metadata of an OPF package (OPF 2 and OEB 1.x)
// and the series meta elements into a book record; stops at the end of
// the metadata section.
class OEBMetaInfoReader : public KXXMLReader {
public:
    enum ReadState {
        OUTSIDE_FIELD = 0,
        IN_AUTHOR = 1,
        IN_CREATOR = 2,
        IN_TITLE = 3,
        IN_SUBJECT = 4,
        IN_LANGUAGE = 5,
    };

    // Clears the record's authors, title and tags.
    explicit OEBMetaInfoReader(BookRecord &book);
    ~OEBMetaInfoReader() override;

    bool readMetaInfo(const std::string &packagePath);

protected:
    void startElementHandler(const char *tag, const char **attributes) override;
    void endElementHandler(const char *tag) override;
    void characterDataHandler(const char *text, int length) override;
    bool usesNamespaces() const override;
    const std::vector<std::string> &externalEntityFiles() const override;

private:
    bool isDublinCorePrefix(const std::string &prefix) const;
    bool hasQualifiedName(const std::string &name, const std::string &localName,
                          const std::string &namespaceURI) const;
    void readSeriesMeta(const char **attributes);

    BookRecord &myBook;
    bool myInMetadata = false;
    ReadState myReadState = OUTSIDE_FIELD;
    std::string myMetadataTag;
    std::string myBuffer;
    std::vector<std::string> myAuthorList;
    std::vector<std::string> myAuthorList2;
};

#endif // OEBMETAINFOREADER_H
