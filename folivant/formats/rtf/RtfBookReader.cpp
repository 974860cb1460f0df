#include "RtfBookReader.h"

#include "KXEncodingConverter.h"
#include "KXTextStyleEntry.h"
#include "RtfImage.h"

namespace {

const int RegularKind = 0;
const int FootnoteLinkKind = 16;
const int ItalicKind = 17;
const int BoldKind = 18;
const int TextParagraph = 0;

} // namespace

RtfBookReader::RtfBookReader(BookModel &model, const std::string &encoding)
    : RtfReader(encoding), builder(model) {}

RtfBookReader::~RtfBookReader() = default;

RtfBookReaderState &RtfBookReader::savedState() {
    static RtfBookReaderState *const state = new RtfBookReaderState();
    return *state;
}

void RtfBookReader::startPass(const std::string &filePath) {
    const RtfBookReaderState &saved = savedState();
    if (continuesSavedPass(filePath) && saved.filePath == filePath) {
        imageCount = saved.imageCount;
        footnoteCount = saved.footnoteCount;
        currentFootnoteId = saved.currentFootnoteId;
        reading = saved.reading;
        footnoteStack = saved.footnoteStack;
        if (currentFootnoteId.empty()) {
            builder.useMainTextModel();
        } else {
            builder.useFootnoteModel(currentFootnoteId);
        }
        for (int kind : saved.kindStack) {
            pushKind(kind);
        }
        if (resumesAtParagraphBreak() || saved.paragraphOpen) {
            // Either the paragraph a break that was due opens, or the rest
            // of one cut where a block ended.
            openTextParagraph();
            const RtfGroupState &resumed = resumedGroupState();
            if (resumed.alignment != 0) {
                appendAlignment(resumed.alignment);
            }
            const int magnification = fontSizeMagnification(resumed.fontSize);
            if (magnification != 0) {
                appendFontSize(magnification);
            }
        }
        return;
    }
    reading = true;
    imageCount = 0;
    footnoteCount = 1;
    currentFootnoteId.clear();
    footnoteStack.clear();
    builder.useMainTextModel();
    pushKind(RegularKind);
    openTextParagraph();
}

void RtfBookReader::savePassState(const std::string &filePath) const {
    RtfBookReaderState &saved = savedState();
    saved.filePath = filePath;
    saved.imageCount = imageCount;
    saved.footnoteCount = footnoteCount;
    saved.currentFootnoteId = currentFootnoteId;
    saved.reading = reading;
    saved.footnoteStack = footnoteStack;
    saved.kindStack = kindStack;
}

bool RtfBookReader::readDocument(const std::string &filePath) {
    startPass(filePath);
    const bool result = RtfReader::readDocument(filePath);
    flushPendingText();
    if (reading) {
        std::string rest;
        converter->flush(rest);
        if (!rest.empty()) {
            addTextToModel(rest);
        }
    }
    const bool paragraphOpen = builder.paragraphIsOpen();
    builder.closeParagraph();
    if (rtfDescriptionPass == 0) {
        savePassState(filePath);
        savedState().paragraphOpen = paragraphOpen;
    }
    footnoteStack.clear();
    return result;
}

void RtfBookReader::pushKind(int kind) {
    builder.pushTextKind(kind);
    kindStack.push_back(kind);
    stylesAboveKind.push_back(0);
}

void RtfBookReader::popKind() {
    builder.popTextKind();
    if (!kindStack.empty()) {
        kindStack.pop_back();
    }
    if (stylesAboveKind.size() > 1) {
        stylesAboveKind.pop_back();
    }
}

void RtfBookReader::openTextParagraph() {
    builder.openParagraph(TextParagraph);
    // The kinds in force open the paragraph; no style entry lies above
    // them yet.
    stylesAboveKind.assign(kindStack.size() + 1, 0);
}

void RtfBookReader::startKind(int kind) {
    pushKind(kind);
    builder.appendControl(kind, true);
}

// The page closes whatever is on top of its style stack at an end control,
// and a style entry is on that stack too: the entries written since the
// span began are closed first, so that the end closes the span itself, and
// the formatting still in force is written again after it.
void RtfBookReader::endKind(int kind) {
    const int above = stylesAboveKind.back();
    for (int i = 0; i < above; ++i) {
        builder.appendControl(RegularKind, false);
    }
    stylesAboveKind.back() = 0;
    builder.appendControl(kind, false);
    popKind();
    if (above > 0) {
        appendParagraphStyle();
    }
}

void RtfBookReader::addTextToModel(const std::string &text) {
    if (!reading) {
        return;
    }
    if (!builder.paragraphIsOpen()) {
        openTextParagraph();
    }
    builder.appendText(text);
}

void RtfBookReader::flushPendingText() {
    if (pendingBytes.empty()) {
        return;
    }
    if (reading) {
        // One scratch string for every reader: readers never run at once.
        static std::string *const scratch = new std::string();
        scratch->clear();
        converter->convert(*scratch, pendingBytes.data(),
                           pendingBytes.data() + pendingBytes.size());
        addTextToModel(*scratch);
        scratch->clear();
    }
    pendingBytes.clear();
}

void RtfBookReader::handleText(const char *data, std::size_t length, bool needsConversion) {
    if (!reading) {
        return;
    }
    if (needsConversion) {
        pendingBytes.append(data, length);
        if (pendingBytes.size() >= ConversionPiece) {
            flushPendingText();
        }
    } else {
        flushPendingText();
        addTextToModel(std::string(data, length));
    }
}

void RtfBookReader::handleParagraphBreak() {
    flushPendingText();
    builder.closeParagraph();
    openTextParagraph();
    appendParagraphStyle();
}

void RtfBookReader::appendAlignment(int alignment) {
    KXTextStyleEntry entry;
    entry.setMask(1u << KXTextStyleEntry::ALIGNMENT_TYPE);
    entry.setAlignmentType(alignment);
    appendStyleEntry(entry);
}

void RtfBookReader::appendStyleEntry(const KXTextStyleEntry &entry) {
    if (!builder.paragraphIsOpen()) {
        return;
    }
    builder.appendStyle(entry);
    ++stylesAboveKind.back();
}

void RtfBookReader::appendParagraphStyle() {
    if (groupState.alignment != 0) {
        appendAlignment(groupState.alignment);
    }
    const int magnification = fontSizeMagnification(groupState.fontSize);
    if (magnification != 0) {
        appendFontSize(magnification);
    }
}

// A size as steps of the page's 6:5 magnification over twelve points, the
// size of text that names none. The reader's own font size is the body
// text's: a book set in smaller print is not made smaller than the reader
// chose, only larger sizes (headings) stand out.
int RtfBookReader::fontSizeMagnification(int halfPoints) {
    int steps = 0;
    // The half-way point between two steps is the square root of 6:5.
    for (double size = RtfGroupState::DefaultFontSize * 1.0954451150103321;
         halfPoints > size && steps < MaxFontSizeSteps; size *= 1.2) {
        ++steps;
    }
    return steps;
}

void RtfBookReader::appendFontSize(int magnification) {
    KXTextStyleEntry entry;
    entry.setFontSizeMagnification(static_cast<signed char>(magnification));
    appendStyleEntry(entry);
}

void RtfBookReader::handleFontSizeChange() {
    if (!reading) {
        return;
    }
    // The text before the change keeps its size.
    flushPendingText();
    appendFontSize(fontSizeMagnification(groupState.fontSize));
}

void RtfBookReader::handleAlignmentChange() {
    // The text before the change belongs before the style entry.
    flushPendingText();
    appendAlignment(groupState.alignment);
}

void RtfBookReader::handleFontPropertyChange(RtfFontProperty property) {
    if (!reading) {
        return;
    }
    flushPendingText();
    const bool bold = groupState.bold;
    if (property == PROP_BOLD) {
        if (bold) {
            startKind(BoldKind);
        } else {
            endKind(BoldKind);
        }
    } else if (property == PROP_ITALIC) {
        // Italic stays the outer span, so that a new paragraph opens the
        // two in the same order.
        if (groupState.italic) {
            if (bold) {
                endKind(BoldKind);
                startKind(ItalicKind);
                startKind(BoldKind);
            } else {
                startKind(ItalicKind);
            }
        } else {
            if (bold) {
                endKind(BoldKind);
                endKind(ItalicKind);
                startKind(BoldKind);
            } else {
                endKind(ItalicKind);
            }
        }
    }
}

void RtfBookReader::handleDestinationChange(RtfDestination destination, bool entering) {
    switch (destination) {
    case DEST_IGNORED:
    case DEST_INFO:
    case DEST_TITLE:
    case DEST_AUTHOR:
    case DEST_STYLESHEET:
        reading = !entering;
        break;
    case DEST_PICTURE:
        if (entering) {
            flushPendingText();
            if (builder.paragraphIsOpen()) {
                builder.closeParagraph();
            }
        }
        reading = !entering;
        break;
    case DEST_FOOTNOTE:
        if (entering) {
            if (!currentFootnoteId.empty()) {
                // A group nested in the footnote has ended: the footnote
                // goes on.
                reading = true;
                break;
            }
            flushPendingText();
            const std::string id = std::to_string(footnoteCount);
            ++footnoteCount;
            footnoteStack.push_back(
                {currentFootnoteId, reading, builder.paragraphIsOpen(), stylesAboveKind});
            currentFootnoteId = id;
            reading = true;
            builder.appendLinkControl(FootnoteLinkKind, id);
            builder.appendText(id);
            builder.appendControl(FootnoteLinkKind, false);
            builder.useFootnoteModel(id);
            pushKind(RegularKind);
            openTextParagraph();
        } else {
            flushPendingText();
            bool resumeParagraph = false;
            if (!footnoteStack.empty()) {
                resumeParagraph = footnoteStack.back().paragraphOpen;
            }
            if (resumeParagraph) {
                // The text after the mark belongs to the mark's paragraph:
                // the footnote's last paragraph is written out but the
                // builder's paragraph stays open for the text around it.
                builder.flushTextBuffer();
            } else {
                builder.closeParagraph();
            }
            popKind();
            if (!footnoteStack.empty()) {
                currentFootnoteId = footnoteStack.back().footnoteId;
                reading = footnoteStack.back().reading;
                if (footnoteStack.back().stylesAboveKind.size() == kindStack.size() + 1) {
                    stylesAboveKind = footnoteStack.back().stylesAboveKind;
                }
                footnoteStack.pop_back();
            }
            if (footnoteStack.empty()) {
                builder.useMainTextModel();
            } else {
                builder.useFootnoteModel(currentFootnoteId);
            }
        }
        break;
    default:
        break;
    }
}

void RtfBookReader::handlePicture(const std::string &mimeType, const std::string &filePath,
                                  std::size_t dataOffset, std::size_t dataLength) {
    const std::string id = std::to_string(imageCount);
    ++imageCount;
    builder.appendImageRef(id, 0);
    builder.addImage(
        id, KXSharedPtr<KXImage>(new RtfImage(mimeType, filePath, dataOffset, dataLength)));
}

void RtfBookReader::handleCodePage(int codePage) {
    // The book's encoding stays the one its record names.
    (void)codePage;
}
