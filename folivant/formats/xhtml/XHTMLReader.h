#ifndef XHTMLREADER_H
#define XHTMLREADER_H

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "KXSharedPtr.h"
#include "KXXMLReader.h"
#include "StyleSheetCascade.h"
#include "StyleSheetSingleStyleParser.h"

class BookReader;
class KXTextStyleEntry;
class StyleSheetLibrary;
class XHTMLTagAction;

// Reads XHTML content documents into paragraphs through a book reader
// whose model and text kinds the caller chose. Elements act through the
// shared tag table (body, p and the other blocks, headings and inline
// kinds, img, br); styles come from the document's style sheets (its style
// elements and linked sheets, by tag and class) and its style attributes;
// labels are the document's reference name and name#id.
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
    // The kind an element gives its text, from here to its pop; every
    // paragraph opened meanwhile carries it. Kept apart from the book
    // reader's kinds, so that what a document cut off by an error leaves
    // open styles no document after it.
    void pushTextKind(int kind);
    void popTextKind();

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
    static std::unordered_map<std::string, XHTMLTagAction *> &tagActions();
    static void registerTagActions();
    static XHTMLTagAction *actionFor(const char *tag);
    static std::string localName(const char *tag);
    static bool isSkippedElement(const std::string &name, const char **attributes);
    void startStyleElement(const char **attributes);
    void endStyleElement();
    void readLinkedStyleSheet(const char **attributes);
    // The entry the document's sheets and the style attribute give an
    // element, null when they give it nothing.
    KXSharedPtr<KXTextStyleEntry> elementStyle(const std::string &name, const char **attributes);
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
    // Entries of style attributes by their text, read once a reader: a
    // table's cells or a book's verses repeat a few. Never changed once
    // made, as the entries of the sheets.
    std::map<std::string, KXSharedPtr<KXTextStyleEntry>> myAttributeStyles;
    KXSharedPtr<KXTextStyleEntry> attributeStyle(const char *style);
    // The kinds open in the current document, outermost first, each with
    // the size of the style stack when it was opened.
    struct KindLayer {
        int kind;
        std::size_t depth;
    };
    std::vector<KindLayer> myKindLayers;
    // Kinds opened past the bound of what a paragraph holds, left out.
    std::size_t myKindsPastBound = 0;
    // Inside an SVG picture or a formula, whose style elements style
    // their own elements.
    int myForeignDepth = 0;
    // The rules of the current document's sheets in the order they are
    // met: linked ones and those of its style elements, from the book's
    // library, where a sheet named by several documents (by its path, a
    // style element by its text) is read once for the book.
    StyleSheetCascade myCascade;
    KXSharedPtr<StyleSheetLibrary> myLibrary;
    // The text of the style element being read, and whether one is.
    std::string myStyleText;
    bool myInStyleElement = false;
};

#endif // XHTMLREADER_H
