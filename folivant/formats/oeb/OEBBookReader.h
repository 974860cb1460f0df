#ifndef OEBBOOKREADER_H
#define OEBBOOKREADER_H

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "BookReader.h"
#include "KXXMLReader.h"

class BookModel;

// Reads an OPF package and, in passes, its spine documents into the main
// text; the pass that reads the last document builds the contents from
// the NCX, or from the tour or guide when there is no usable NCX.
class OEBBookReader : public KXXMLReader {
public:
    enum ReadState {
        OUTSIDE_SECTION = 0,
        IN_MANIFEST = 1,
        IN_SPINE = 2,
        IN_GUIDE = 3,
        IN_TOUR = 4,
    };

    explicit OEBBookReader(BookModel &model);
    ~OEBBookReader() override;

    // One pass. False when the package cannot be opened or the pass took
    // 600 seconds or more.
    bool readBook(const std::string &packagePath);

protected:
    void startElementHandler(const char *tag, const char **attributes) override;
    void endElementHandler(const char *tag) override;
    bool usesNamespaces() const override;
    void onNamespacesChanged() override;
    const std::vector<std::string> &externalEntityFiles() const override;

private:
    std::string normalizedName(const char *tag) const;
    void addGuideReference(const char **attributes);
    void buildContentsTable();
    bool buildContentsFromNCX();

    BookModel &myModel;
    BookReader myBookReader;
    ReadState myState = OUTSIDE_SECTION;
    std::string myOPFPrefix;
    std::string myFilePrefix;
    std::map<std::string, std::string> myIdToHref;
    // The spine: each entry the manifest's href it names, so that a spine
    // naming one document a million times holds a pointer for each, not a
    // copy of the name.
    std::vector<const std::string *> myHtmlFileNames;
    std::string myNCXTOCFileName;
    std::vector<std::pair<std::string, std::string>> myTourTOC;
    std::vector<std::pair<std::string, std::string>> myGuideTOC;
};

#endif // OEBBOOKREADER_H
