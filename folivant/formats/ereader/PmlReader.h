#ifndef PMLREADER_H
#define PMLREADER_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "EncodedTextReader.h"
#include "KXUnicodeUtil.h"

class KXInputStream;

enum PmlFontProperty {
    FONT_BOLD = 0,
    FONT_ITALIC = 1,
    FONT_UNDERLINE = 2,
    FONT_SUBSCRIPT = 3,
    FONT_SUPERSCRIPT = 4,
};

// The parser of PML, the backslash markup of eReader books. It splits the
// decoded text into text, line ends, tags and character escapes, keeps the
// state of the toggling tags and reports what it finds to its subclass.
class PmlReader : public EncodedTextReader {
public:
    explicit PmlReader(const std::string &encoding);
    ~PmlReader() override;

    // Parses the stream from its current position to its end; the stream
    // is open and stays open. No reading is ever cut short, so the result
    // is false.
    virtual bool readDocument(KXInputStream &stream);

protected:
    // Text to add; convert: the bytes are in the book's encoding, not UTF-8.
    virtual void addCharData(const char *data, std::size_t length, bool convert) = 0;
    virtual void addLink(int kind, const std::string &id, bool on) = 0;
    virtual void addLinkLabel(const std::string &label) = 0;
    virtual void addImageReference(const std::string &name) = 0;
    virtual void applyFontSize() = 0;
    virtual void applyFontProperty(PmlFontProperty property) = 0;
    virtual void newLine() = 0;
    virtual void newPage() = 0;
    virtual void startStyledParagraph() = 0;
    // A chapter title (between paired x or Xn tags) begins or ends: it is
    // a paragraph of its own and an entry of the book's contents.
    virtual void toggleChapterTitle(bool on) = 0;

    enum Alignment { ALIGN_NONE = 0, ALIGN_RIGHT = 2, ALIGN_CENTER = 3 };
    enum FontSize { SIZE_NORMAL = 0, SIZE_SMALL = 1, SIZE_LARGE = 2 };

    bool myBold = false;
    bool myItalic = false;
    bool myUnderline = false;
    bool myUpperCase = false;
    bool mySubscript = false;
    bool mySuperscript = false;
    int myAlignment = ALIGN_NONE;
    int myFontSize = SIZE_NORMAL;
    std::uint16_t myIndentPercent = 0;
    bool myIndentOn = false;

private:
    enum ParseState { TEXT, TAG_NAME, TAG_PARAMETER, ESCAPE };

    void resetState();
    void parseBlock(const char *block, std::size_t length);
    // What is still pending when the text ends.
    void finishDocument();

    void writeText(const char *data, std::size_t length, bool convert = true);
    void writeCharacter(KXUcs4Char ch);
    // A high surrogate waits for its low half; anything else that comes
    // first makes it a replacement character.
    void settleSurrogate();
    void finishEscape();

    static int tagNameLength(char c);
    void processTag(const std::string &name, const std::string &parameter);
    void toggleFontProperty(PmlFontProperty property);
    void toggleAlignment(int alignment);
    void toggleFontSize(int size);
    void toggleLink(int kind, const std::string &parameter);
    void toggleIndent(const std::string &parameter);
    void toggleChapterTitleTag(char tag);

    bool myOldBold = false;
    bool myFootnoteLinkOpen = false;
    bool myInternalLinkOpen = false;
    bool myInvisible = false;
    // The tag that opened the chapter title being read ('x' or 'X'), else 0.
    char myChapterTitleTag = 0;

    ParseState myParseState = TEXT;
    std::string myTagName;
    std::size_t myTagNameLeft = 0;
    std::string myParameter;
    bool myQuoteSeen = false;
    // Character escapes: \a and three decimal digits (a Windows-1252
    // character), \U and four hex digits (a UTF-16 unit).
    bool myHexEscape = false;
    std::string myEscapeDigits;
    KXUcs4Char myPendingHighSurrogate = 0;
};

#endif // PMLREADER_H
