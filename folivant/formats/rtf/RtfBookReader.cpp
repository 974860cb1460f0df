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
            builder.openParagraph(TextParagraph);
            const int alignment = resumedGroupState().alignment;
            if (alignment != 0) {
                appendAlignment(alignment);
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
    builder.openParagraph(TextParagraph);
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
}

void RtfBookReader::popKind() {
    builder.popTextKind();
    if (!kindStack.empty()) {
        kindStack.pop_back();
    }
}

void RtfBookReader::addTextToModel(const std::string &text) {
    if (!reading) {
        return;
    }
    if (!builder.paragraphIsOpen()) {
        builder.openParagraph(TextParagraph);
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
    builder.openParagraph(TextParagraph);
    if (groupState.alignment != 0) {
        handleAlignmentChange();
    }
}

void RtfBookReader::appendAlignment(int alignment) {
    KXTextStyleEntry entry;
    entry.setMask(1u << KXTextStyleEntry::ALIGNMENT_TYPE);
    entry.setAlignmentType(alignment);
    builder.appendStyle(entry);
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
            pushKind(BoldKind);
            builder.appendControl(BoldKind, true);
        } else {
            popKind();
            builder.appendControl(BoldKind, false);
        }
    } else if (property == PROP_ITALIC) {
        // Italic stays the outer span, so that a new paragraph opens the
        // two in the same order.
        if (groupState.italic) {
            if (bold) {
                popKind();
                builder.appendControl(BoldKind, false);
                pushKind(ItalicKind);
                builder.appendControl(ItalicKind, true);
                pushKind(BoldKind);
                builder.appendControl(BoldKind, true);
            } else {
                pushKind(ItalicKind);
                builder.appendControl(ItalicKind, true);
            }
        } else {
            if (bold) {
                builder.appendControl(BoldKind, false);
                popKind();
                builder.appendControl(ItalicKind, false);
                popKind();
                pushKind(BoldKind);
                builder.appendControl(BoldKind, true);
            } else {
                builder.appendControl(ItalicKind, false);
                popKind();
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
            footnoteStack.push_back({currentFootnoteId, reading, builder.paragraphIsOpen()});
            currentFootnoteId = id;
            reading = true;
            builder.appendLinkControl(FootnoteLinkKind, id);
            builder.appendText(id);
            builder.appendControl(FootnoteLinkKind, false);
            builder.useFootnoteModel(id);
            pushKind(RegularKind);
            builder.openParagraph(TextParagraph);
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
