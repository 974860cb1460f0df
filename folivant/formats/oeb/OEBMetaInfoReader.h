#ifndef OEBMETAINFOREADER_H
#define OEBMETAINFOREADER_H

#include <set>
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
    // Adds the name unless the list has it already or is full.
    static void addAuthorName(std::vector<std::string> &list, std::set<std::string> &listed,
                              const std::string &name);

    // The most authors a book's record takes from its package: a list of
    // real authors is far shorter, and a package naming a million of them
    // would fill the device's memory with the record alone.
    static const std::size_t MaxAuthors = 1000;

    std::vector<std::string> myAuthorList;
    std::vector<std::string> myAuthorList2;
    // The names of each list: a name met again adds nothing to the record.
    std::set<std::string> myListedAuthors;
    std::set<std::string> myListedAuthors2;
};

#endif // OEBMETAINFOREADER_H
