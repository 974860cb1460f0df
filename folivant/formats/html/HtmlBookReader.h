#ifndef HTMLBOOKREADER_H
#define HTMLBOOKREADER_H

#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "BookReader.h"
#include "HtmlReader.h"
#include "KXSharedPtr.h"
#include "StyleSheetTable.h"

class BookModel;
class HtmlTagAction;
class PlainTextFormatOptions;
class StyleSheetParser;

// Fills a book model from HTML: paragraphs, inline kinds, headers with
// their contents entries, lists, links, pictures and preformatted text.
// What a tag does lives in one action a tag name, made on first use.
//
// The fields are open to the tag actions, which work on them directly.
class HtmlBookReader : public HtmlReader {
public:
    HtmlBookReader(const std::string &baseDirectoryPath, BookModel &model,
                   const PlainTextFormatOptions &format, const std::string &encoding);
    ~HtmlBookReader() override;

    void setBuildContentsFromHeaders(bool build) { buildContentsFromHeaders = build; }
    void setProcessPreTag(bool process) { processPreTag = process; }
    // The document's own file name: a link that begins with it points into
    // this document.
    void setFileName(const std::string &name) { fileName = name; }

    void addText(const char *text, std::size_t length, bool convert);
    void addPreformattedText(const char *text, std::size_t length, bool convert);

    BookReader bookReader;
    const std::string baseDirectoryPath;
    const PlainTextFormatOptions &format;
    int ignoreDataCounter = 0;
    bool isPreformatted = false;
    bool listItemStarted = false;
    bool textStarted = false;
    bool buildContentsFromHeaders = true;
    bool processPreTag = true;
    bool insideTable = false;
    // The rules of the page's STYLE elements; the parser exists only
    // inside one.
    StyleSheetTable styleSheetTable;
    KXSharedPtr<StyleSheetParser> styleSheetParser;
    std::deque<int> listNumberStack;
    int preSpaceCounter = -1;
    int preBreakCounter = 0;
    std::vector<int> openControlKinds;
    std::string fileName;

protected:
    void startDocumentHandler() override;
    void endDocumentHandler() override;
    bool tagHandler(const HtmlTag &tag) override;
    bool characterDataHandler(const char *text, std::size_t length, bool convert) override;
    bool canEndPassHere() const override;
    bool readsNoFurther() const override { return bookReader.isModelFull(); }

    virtual KXSharedPtr<HtmlTagAction> createAction(const std::string &tagName);

private:
    // The action of a tag name, made on first use; it becomes the last one.
    HtmlTagAction *findAction(const std::string &tagName);
    // The same for a name not among the two before, by its hash's slot.
    HtmlTagAction *findActionSlot(const std::string &tagName);
    void addPreformattedLines(const char *text, std::size_t length, bool convert);
    void addPreformattedIndented(const char *text, std::size_t length, bool convert);
    void addPreformattedParagraphs(const char *text, std::size_t length, bool convert);

    std::string conversionBuffer;
    std::map<std::string, KXSharedPtr<HtmlTagAction>> actionMap;
    // The actions of the tag names met (held by actionMap), a slot a hash
    // of the name: a page's text runs through a few tags in turn ("<p>",
    // "<span>", "</span>", "</p>"), each found without a look-up.
    static const std::size_t ActionSlotCount = 32;
    struct ActionSlot {
        std::string tagName;
        HtmlTagAction *action = nullptr;
    };
    ActionSlot actionSlots[ActionSlotCount];
    // The slots of the tag handled last and of the other one before it.
    ActionSlot *lastSlot = nullptr;
    ActionSlot *slotBefore = nullptr;
    // Text went into the open paragraph since the last break.
    bool textSinceBreak = false;
    bool textInAction = false;
};

#endif // HTMLBOOKREADER_H
