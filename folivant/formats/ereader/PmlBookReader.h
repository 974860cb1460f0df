#ifndef PMLBOOKREADER_H
#define PMLBOOKREADER_H

#include <string>

#include "PmlReader.h"

class BookReader;
class PlainTextFormatOptions;

// Turns PML into paragraphs, text kinds, styles, hyperlinks, anchors and
// image references of a book model. The caller makes the target text model
// (main text or a footnote) current before each readDocument.
class PmlBookReader : public PmlReader {
public:
    // The builder is not owned and must outlive the reader; the format
    // options are not used by PML.
    PmlBookReader(BookReader &bookReader, const PlainTextFormatOptions &format,
                  const std::string &encoding);
    ~PmlBookReader() override;

    bool readDocument(KXInputStream &stream) override;

protected:
    void addCharData(const char *data, std::size_t length, bool convert) override;
    void addLink(int kind, const std::string &id, bool on) override;
    void addLinkLabel(const std::string &label) override;
    void addImageReference(const std::string &name) override;
    void applyFontSize() override;
    void applyFontProperty(PmlFontProperty property) override;
    void newLine() override;
    void newPage() override;
    void startStyledParagraph() override;
    void toggleChapterTitle(bool on) override;

private:
    void openParagraphIfClosed();
    // Start or end control of the kind, pushing or popping it.
    void startKind(int kind);
    void endKind(int kind);

    BookReader &myBookReader;
    bool myLineIsEmpty = true;
    bool myInsideChapterTitle = false;
};

#endif // PMLBOOKREADER_H
