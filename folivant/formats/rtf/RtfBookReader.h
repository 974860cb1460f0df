#ifndef RTFBOOKREADER_H
#define RTFBOOKREADER_H

#include <deque>
#include <string>
#include <vector>

#include "BookReader.h"
#include "RtfBookReaderState.h"
#include "RtfReader.h"

class BookModel;
class KXTextStyleEntry;

// Fills a book model from an RTF document: paragraphs, bold and italic
// spans, alignment, footnotes behind numbered links, and pictures that are
// decoded from the file only when first shown.
class RtfBookReader : public RtfReader {
public:
    RtfBookReader(BookModel &model, const std::string &encoding);
    ~RtfBookReader() override;

    bool readDocument(const std::string &filePath) override;

    void handleText(const char *data, std::size_t length, bool needsConversion) override;
    void handlePicture(const std::string &mimeType, const std::string &filePath,
                       std::size_t dataOffset, std::size_t dataLength) override;
    void handleCodePage(int codePage) override;
    void handleDestinationChange(RtfDestination destination, bool entering) override;
    void handleAlignmentChange() override;
    void handleFontPropertyChange(RtfFontProperty property) override;
    void handleParagraphBreak() override;
    void handleFontSizeChange() override;

    // Raw text is converted in pieces of about this size.
    static constexpr std::size_t ConversionPiece = 1024;
    // The largest magnification a size is given, in the page's steps.
    static constexpr int MaxFontSizeSteps = 6;

private:
    void addTextToModel(const std::string &text);
    void flushPendingText();
    void pushKind(int kind);
    void popKind();
    void startKind(int kind);
    void endKind(int kind);
    void openTextParagraph();
    void appendAlignment(int alignment);
    void appendStyleEntry(const KXTextStyleEntry &entry);
    // The paragraph formatting of the current group, written again after
    // a span that closed over it.
    void appendParagraphStyle();
    void appendFontSize(int magnification);
    static int fontSizeMagnification(int halfPoints);
    void startPass(const std::string &filePath);
    void savePassState(const std::string &filePath) const;

    static RtfBookReaderState &savedState();

    BookReader builder;
    std::string pendingBytes;
    int imageCount = 0;
    int footnoteCount = 1;
    std::string currentFootnoteId;
    bool reading = true;
    std::deque<RtfBookReaderState::FootnoteLevel> footnoteStack;
    // The kinds pushed on the builder's stack, to push again in the next
    // pass.
    std::vector<int> kindStack;
    // How many style entries the open paragraph holds above each kind on
    // kindStack (the first count is for those below every kind).
    std::vector<int> stylesAboveKind{0};
};

#endif // RTFBOOKREADER_H
