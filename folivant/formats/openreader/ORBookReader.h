#ifndef ORBOOKREADER_H
#define ORBOOKREADER_H

#include <map>
#include <set>
#include <string>
#include <vector>

#include "BookReader.h"
#include "KXXMLReader.h"

class BookModel;

// Reads an OpenReader book: the description's resources, reading order,
// cover and contents pointers, then the spine documents into the main
// text, the other content documents into footnotes by id, and the images.
class ORBookReader : public KXXMLReader {
public:
    enum ReadState {
        OUTSIDE = 0,
        RESOURCES = 1,
        USERSET = 2,
        PRIMARYNAV = 3,
        POINTER = 4,
        POINTER_TITLE = 5,
    };

    struct NavigationPoint {
        std::string target;
        std::string title;
        int level = 0;
    };

    explicit ORBookReader(BookModel &model);
    ~ORBookReader() override;

    // False only when the description cannot be opened.
    bool readBook();

protected:
    void startElementHandler(const char *tag, const char **attributes) override;
    void endElementHandler(const char *tag) override;
    void characterDataHandler(const char *text, int length) override;

private:
    void readItem(const char **attributes);
    void buildContentsTree();

    BookModel &myModel;
    BookReader myBookReader;
    ReadState myState = OUTSIDE;
    std::string myFilePrefix;
    std::map<std::string, std::string> myResources;
    std::string myCoverReference;
    std::set<std::string> myHtmlFilesOrder;
    std::map<std::string, std::string> myImageIDs;
    // The spine: each entry the resource its id names (made empty when the
    // description lists none), so that a spine naming one document a
    // million times holds a link for each, not a copy of the id.
    std::vector<std::map<std::string, std::string>::iterator> myHtmlFileIDs;
    std::vector<NavigationPoint> myNavigationPoints;
    std::string myPointerTarget;
    int myPointerLevel = 0;
    std::string myPointerTitle;
};

#endif // ORBOOKREADER_H
