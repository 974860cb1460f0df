#ifndef XHTMLREADER_H
#define XHTMLREADER_H

#include <map>
#include <string>
#include <vector>

#include "KXSharedPtr.h"
#include "KXXMLReader.h"
#include "StyleSheetSingleStyleParser.h"

class BookReader;
class KXTextStyleEntry;
class XHTMLTagAction;

// Reads XHTML content documents into paragraphs through a book reader
// whose model and text kinds the caller chose. Elements act through the
// shared tag table (body, p and the other blocks, img, br); styles come only from style
// attributes; labels are the document's reference name and name#id.
class XHTMLReader : public KXXMLReader {
public:
    enum ReadState {
        READ_NOTHING = 0,
        READ_BODY = 1,
    };

    explicit XHTMLReader(BookReader &bookReader);
    ~XHTMLReader() override;

    // False when the file cannot be opened; a malformed document is read
    // up to its error.
    bool readFile(const std::string &filePath, const std::string &referenceName);

    BookReader &bookReader() { return myBookReader; }
    const std::string &directoryPrefix() const { return myDirectoryPrefix; }
    void openStyledParagraph();
    void closeStyledParagraph();

    bool newParagraphInProgress = false;
    bool currentParagraphIsEmpty = false;
    ReadState readState = READ_NOTHING;

    // The table is shared by every reader and keeps its actions for the
    // program's life.
    static void bindTagAction(const std::string &tag, XHTMLTagAction *action);

protected:
    void startElementHandler(const char *tag, const char **attributes) override;
    void endElementHandler(const char *tag) override;
    void characterDataHandler(const char *text, int length) override;
    bool usesNamespaces() const override;
    const std::vector<std::string> &externalEntityFiles() const override;

private:
    static std::map<std::string, XHTMLTagAction *> &tagActions();
    static void registerTagActions();
    static XHTMLTagAction *actionFor(const char *tag);
    static bool isSkippedElement(const char *tag, const char **attributes);
    static bool startsSvgTextRun(const char *tag, const char **attributes);

    BookReader &myBookReader;
    std::string myDirectoryPrefix;
    std::string myReferenceName;
    std::vector<int> myStyleCounts;
    std::vector<KXSharedPtr<KXTextStyleEntry>> myStyleStack;
    int myStylesToRemove = 0;
    // The depth inside an element whose content is not read, 0 outside.
    int mySkippedDepth = 0;
    // A picture's text element began: its words are apart from those before.
    bool mySvgWordBreakPending = false;
    StyleSheetSingleStyleParser myStyleParser;
};

#endif // XHTMLREADER_H
