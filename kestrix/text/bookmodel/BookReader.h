#ifndef BOOKREADER_H
#define BOOKREADER_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "KXImageMap.h"
#include "KXSharedPtr.h"

class BookModel;
class KXEncodingConverter;
class KXTextModel;
class KXTextPlainModel;
class KXTextStyleEntry;
class KXTextTreeParagraph;

// Paragraphs closed by every BookReader since the reading window last reset
// it; format readers compare it with the device's paragraph threshold.
extern std::int32_t ClosedParagraphCount;
// Which contents texts BookReader::appendContentsText takes: 0 every one,
// 1 only the next one (FictionBook 2 entries), 2 none.
extern std::int32_t ContentsTextState;

// The builder through which every format reader fills a BookModel. It
// buffers the text of the open paragraph and of the open contents entry,
// opens every new paragraph with the text kinds still in force and a
// pending hyperlink, and inserts a special paragraph only behind content.
// Operations called where they cannot act do nothing.
class BookReader {
public:
    // Text kinds the builder gives a meaning to.
    enum {
        REGULAR_KIND = 2,          // never pushed on the kind stack
        IMAGE_PARAGRAPH_KIND = 10, // around an image given outside a paragraph
        INTERNAL_LINK_KIND = 15,
        FOOTNOTE_LINK_KIND = 16,
        CONTENTS_ENTRY_KIND = 23,
        EXTERNAL_LINK_KIND = 37,
        BOOK_LINK_KIND = 38,
    };
    static constexpr std::size_t FOOTNOTE_ROW_SIZE = 8192;
    // Kinds and styles a paragraph holds open at once. A book nested deeper
    // is no book but a damaged or hostile file: the layout walks every open
    // one for each one opened, so the deeper ones are left out (their ends
    // with them) and their text takes the style of the ones around it.
    static constexpr std::size_t MaxOpenEntries = 64;
    // Levels of the contents tree: the list shows each one further in, and
    // a line of the tree walks every level above it.
    static constexpr std::size_t MaxContentsDepth = 64;
    // A text without paragraph breaks (a plain text of one line, a page of one
    // element, hard-wrapped lines joined) would make one paragraph of a whole
    // book, which the layout holds and walks from its start for every page and
    // line it lays out: its time grows with the square of a paragraph's length,
    // and a book of 64 KB paragraphs took several times as long to page as the
    // same text in short ones (55 s for 48 MB of one-letter words). Beyond this
    // many bytes (a few pages) a paragraph of the main text goes on in a new
    // one, at a space where the text has one.
    static constexpr std::size_t MAX_PARAGRAPH_BYTES = 8192;

    explicit BookReader(BookModel &model);
    BookReader(const BookReader &) = delete;
    BookReader &operator=(const BookReader &) = delete;
    // Writes nothing: text still buffered is dropped.
    virtual ~BookReader();

    void useMainTextModel();
    // Made on first use of the id.
    void useFootnoteModel(const std::string &id);
    void releaseTextModel();

    void pushTextKind(int kind);
    bool popTextKind();
    bool isKindStackEmpty() const { return myKindStack.empty(); }
    void clearKindStack() {
        myKindStack.clear();
        myKindsPastBound = 0;
    }

    void openParagraph(int paragraphKind);
    // Inline: a book closes a paragraph at every break.
    void closeParagraph() {
        if (!myParagraphIsOpen) {
            return;
        }
        flushTextBuffer();
        myParagraphIsOpen = false;
        ++ClosedParagraphCount;
    }
    bool paragraphIsOpen() const { return myParagraphIsOpen; }
    void flushTextBuffer();

    void appendText(const std::string &text);
    // The bytes [start, end) through the converter, as appendText and then
    // appendContentsText (mode 0) would take the converted text; answers
    // whether it was any. Inside a paragraph, outside a contents entry, the
    // text is converted straight into the paragraph's buffer.
    bool appendConvertedText(KXEncodingConverter &converter, const char *start, const char *end);
    void appendControl(int kind, bool start);
    void appendLinkControl(int kind, const std::string &label);
    void appendStyle(const KXTextStyleEntry &entry);
    // Not flushed first: meant for the start of a paragraph.
    void appendFixedSpace(unsigned char length);
    void setInsideTitle(bool insideTitle) { myInsideTitle = insideTitle; }

    void addImage(const std::string &id, const KXSharedPtr<KXImage> &image);
    void appendImageRef(const std::string &id, std::int16_t vOffset);

    void addLinkTarget(const std::string &label);
    void addLinkTargetAt(const std::string &label, int paragraphIndex);

    // paragraphIndex -1: the next paragraph of the main text.
    void openContentsEntry(int paragraphIndex);
    // Measured and cut to the width of the device's contents list; mode 0
    // and 2 count, any other only uses up a FictionBook 2 entry's one text.
    void appendContentsText(const std::string &text, int mode);
    void closeContentsEntry();
    void setContentsTarget(int contentsParagraphIndex, int paragraphIndex);
    bool contentsParagraphIsOpen() const { return myContentsParagraphIsOpen; }

    void insertSpecialParagraph(int paragraphKind);
    void insertEndOfSectionParagraph();
    void insertEndOfTextParagraph();

    // Counts one content document read into the book's budget
    // (BookModel::DocumentReadBytes); false once the model is full, and the
    // reader stops there.
    bool countDocumentRead();

    BookModel &model() const { return myModel; }
    // True once the book's model holds what a book may: a reader stops
    // reading there, as everything it read further would be dropped.
    bool isModelFull() const;
    const KXSharedPtr<KXTextModel> &currentTextModel() const { return myCurrentTextModel; }

private:
    bool isBookTextModelCurrent() const;
    // Whether the book's model takes more; false once it reached its bound,
    // which marks it full and cut.
    bool hasRoom();
    std::size_t bookHeldBytes() const;
    void leaveFootnoteModel();
    bool appendConvertedCopy(KXEncodingConverter &converter, const char *start, const char *end);
    void appendCutText(const std::string &text);
    // Takes the buffered text from the given byte on again through appendText.
    void cutBufferedText(std::size_t from);
    bool canWriteEntry();
    void flushContentsTextBuffer();
    // Whether an entry that opens (a kind's start, a style) is written, and
    // whether an end is: an end goes first to the last left out.
    bool opensEntry();
    bool closesEntry();

    BookModel &myModel;
    KXSharedPtr<KXTextModel> myCurrentTextModel;
    // The current model when it is a plain one, else null.
    KXTextPlainModel *myCurrentPlainModel = nullptr;
    std::vector<int> myKindStack;
    // Kinds pushed past MaxOpenEntries: they are popped first.
    std::size_t myKindsPastBound = 0;
    // The entries open in the open paragraph, and those left out past
    // MaxOpenEntries.
    std::size_t myOpenEntries = 0;
    std::size_t myEntriesPastBound = 0;
    bool myParagraphIsOpen = false;
    // The kind of the open paragraph and the text bytes given to it.
    int myParagraphKind = 0;
    std::size_t myParagraphBytes = 0;
    bool myContentsParagraphIsOpen = false;
    std::vector<KXTextTreeParagraph *> myContentsStack;
    // Entries opened past MaxContentsDepth, each in place of the one before.
    std::size_t myContentsPastBound = 0;
    // Contents entries opened past the bound and not yet closed.
    int mySkippedContentsEntries = 0;
    // While a footnote model is current: what it held when it became so.
    bool myFootnoteIsCurrent = false;
    std::size_t myFootnoteHeldBefore = 0;
    bool myContentsEntryWithoutText = false;
    bool mySectionContainsRegularContents = false;
    bool myInsideTitle = false;
    // The open paragraph's text since the last entry: written as one text
    // record, with one copy, however many pieces it came in.
    std::string myBuffer;
    std::vector<std::string> myContentsBuffer;
    std::string myHyperlinkReference;
    std::string myHyperlinkType;
    int myHyperlinkKind = 0;
};

#endif // BOOKREADER_H
