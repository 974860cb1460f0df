/*
 * Turns the calls of the PML parser into paragraphs, kind controls, style entries, links and
 * contents entries of the book builder it is given. PmlReader flips its state fields first and
 * calls the overrides here afterwards, so they read the new state and not the old one. Styles are
 * written into the paragraph itself, which is why a line end, a page tag or a change of alignment
 * or indent passes through startStyledParagraph to write them again. The flags for an empty line
 * and an open chapter title are kept here, and readDocument sets both back before parsing.
 */
#include "PmlBookReader.h"

#include "BookReader.h"
#include "KXEncodingConverter.h"
#include "KXTextParagraph.h"
#include "KXTextStyleEntry.h"

namespace {

enum TextKind {
    REGULAR = 0,
    ITALIC = 17,
    BOLD = 18,
    SUBSCRIPT = 19,
    SUPERSCRIPT = 20,
};

} // namespace

PmlBookReader::PmlBookReader(BookReader &bookReader, const PlainTextFormatOptions &,
                             const std::string &encoding)
    : PmlReader(encoding), myBookReader(bookReader) {}

PmlBookReader::~PmlBookReader() = default;

bool PmlBookReader::readDocument(KXInputStream &stream) {
    // Each document starts plain: kinds left open by an earlier document
    // (the main text before a footnote) must not reopen in this one.
    myBookReader.clearKindStack();
    myBookReader.pushTextKind(REGULAR);
    myBookReader.openParagraph(KXTextParagraph::TEXT_PARAGRAPH);
    myLineIsEmpty = true;
    myInsideChapterTitle = false;
    const bool result = PmlReader::readDocument(stream);
    // A title tag left unpaired would leave its contents entry open past this document, so the
    // entry is closed here.
    if (myInsideChapterTitle) {
        toggleChapterTitle(false);
    }
    myBookReader.closeParagraph();
    return result;
}

void PmlBookReader::openParagraphIfClosed() {
    if (!myBookReader.paragraphIsOpen()) {
        myBookReader.openParagraph(KXTextParagraph::TEXT_PARAGRAPH);
    }
}

void PmlBookReader::addCharData(const char *data, std::size_t length, bool convert) {
    openParagraphIfClosed();
    if (length == 0) {
        return;
    }
    std::string text;
    if (convert) {
        converter->convert(text, data, data + length);
    } else {
        // Bytes the converter holds back belong before this text.
        converter->flush(text);
        text.append(data, length);
    }
    // Case is changed after conversion, on UTF-8 text, since raw bytes in the book's encoding may
    // hold part of a character.
    if (myUpperCase) {
        text = stringToUpperCase(text);
    }
    myBookReader.appendText(text);
    if (myInsideChapterTitle) {
        myBookReader.appendContentsText(text, 0);
    }
    // Blanks count too: a line of spaces is not empty for newLine.
    myLineIsEmpty = false;
}

void PmlBookReader::addLink(int kind, const std::string &id, bool on) {
    if (kind != BookReader::INTERNAL_LINK_KIND && kind != BookReader::FOOTNOTE_LINK_KIND) {
        return;
    }
    if (on) {
        myBookReader.appendLinkControl(kind, id);
    } else {
        myBookReader.appendControl(kind, false);
    }
}

void PmlBookReader::addLinkLabel(const std::string &label) {
    myBookReader.addLinkTarget(label);
}

void PmlBookReader::addImageReference(const std::string &name) {
    // An image stands between paragraphs: an open one is closed before the reference and a new one
    // opened after it, while a closed one stays closed.
    const bool wasOpen = myBookReader.paragraphIsOpen();
    if (wasOpen) {
        myBookReader.closeParagraph();
    }
    myBookReader.appendImageRef(name, 0);
    if (wasOpen) {
        myBookReader.openParagraph(KXTextParagraph::TEXT_PARAGRAPH);
    }
}

void PmlBookReader::applyFontSize() {
    openParagraphIfClosed();
    KXTextStyleEntry entry;
    if (myFontSize == SIZE_SMALL) {
        entry.setFontSizeMagnification(-1);
    } else if (myFontSize == SIZE_LARGE) {
        entry.setFontSizeMagnification(1);
    }
    myBookReader.appendStyle(entry);
}

void PmlBookReader::startKind(int kind) {
    myBookReader.pushTextKind(kind);
    myBookReader.appendControl(kind, true);
}

// Mirrors startKind in reverse order. popTextKind is told no kind, so the kind to end has to be
// the last one pushed.
void PmlBookReader::endKind(int kind) {
    myBookReader.appendControl(kind, false);
    myBookReader.popTextKind();
}

void PmlBookReader::applyFontProperty(PmlFontProperty property) {
    openParagraphIfClosed();
    switch (property) {
    case FONT_BOLD:
        if (myBold) {
            startKind(BOLD);
        } else {
            endKind(BOLD);
        }
        break;
    case FONT_SUBSCRIPT:
        if (mySubscript) {
            startKind(SUBSCRIPT);
        } else {
            endKind(SUBSCRIPT);
        }
        break;
    case FONT_SUPERSCRIPT:
        if (mySuperscript) {
            startKind(SUPERSCRIPT);
        } else {
            endKind(SUPERSCRIPT);
        }
        break;
    case FONT_ITALIC:
        // Bold stays the innermost kind, so italic is opened and closed
        // outside it.
        if (myItalic) {
            // With bold on, an italic tag gives end BOLD, start ITALIC, start BOLD, and the stack
            // reads REGULAR, ITALIC, BOLD; a later bold tag then pops just BOLD.
            if (myBold) {
                endKind(BOLD);
            }
            startKind(ITALIC);
            if (myBold) {
                startKind(BOLD);
            }
        } else {
            if (myBold) {
                endKind(BOLD);
            }
            endKind(ITALIC);
            if (myBold) {
                startKind(BOLD);
            }
        }
        break;
    case FONT_UNDERLINE:
        break;
    }
}

void PmlBookReader::newLine() {
    myBookReader.closeParagraph();
    // For "a", two line ends and "b", the first line end sees text and just sets the flag; the
    // second finds it set and adds one empty line paragraph.
    if (myLineIsEmpty) {
        myBookReader.openParagraph(KXTextParagraph::EMPTY_LINE_PARAGRAPH);
        myBookReader.closeParagraph();
    } else {
        myLineIsEmpty = true;
    }
    startStyledParagraph();
}

void PmlBookReader::newPage() {
    myBookReader.closeParagraph();
    startStyledParagraph();
}

void PmlBookReader::startStyledParagraph() {
    myBookReader.closeParagraph();
    myBookReader.openParagraph(KXTextParagraph::TEXT_PARAGRAPH);
    if (myAlignment != ALIGN_NONE) {
        KXTextStyleEntry entry;
        entry.setAlignmentType(myAlignment);
        myBookReader.appendStyle(entry);
    }
    if (myFontSize != SIZE_NORMAL) {
        applyFontSize();
    }
    // The percentage is kept as 16 unsigned bits and read back as signed here: -5% arrives as
    // 65531 and becomes -5.
    if (myIndentOn && myIndentPercent != 0) {
        KXTextStyleEntry entry;
        entry.setLength(KXTextStyleEntry::LENGTH_LEFT_INDENT,
                        static_cast<std::int16_t>(myIndentPercent),
                        KXTextStyleEntry::SIZE_UNIT_PERCENT);
        entry.setLength(KXTextStyleEntry::LENGTH_FIRST_LINE_INDENT_DELTA, 0,
                        KXTextStyleEntry::SIZE_UNIT_PERCENT);
        myBookReader.appendStyle(entry);
    }
}

void PmlBookReader::toggleChapterTitle(bool on) {
    if (on == myInsideChapterTitle) {
        return;
    }
    myInsideChapterTitle = on;
    // Closing ends the contents entry alone; PmlReader starts the next paragraph after this call,
    // and at the end of a document readDocument closes the title's paragraph.
    if (!on) {
        myBookReader.closeContentsEntry();
        return;
    }
    // The entry points at the paragraph the title opens.
    myBookReader.closeParagraph();
    myBookReader.openContentsEntry(-1);
    startStyledParagraph();
}
