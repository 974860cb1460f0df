#include "BookReader.h"

#include <algorithm>

#include "BookModel.h"
#include "ContentsEntryText.h"
#include "ContentsModel.h"
#include "KXBookModelHooks.h"
#include "KXEncodingConverter.h"
#include "KXInputLimits.h"
#include "KXLogger.h"
#include "KXTextParagraph.h"
#include "KXTextPlainModel.h"
#include "KXTextTreeParagraph.h"

std::int32_t ClosedParagraphCount = 0;
std::int32_t ContentsTextState = 0;

namespace {

const std::string HYPERLINK_LOG = "hyperlink";

const std::string NO_CONTENTS_TEXT = "...";

// The longest piece of text appendConvertedText copies itself.
const std::size_t ShortPiece = 8;

// Whether the bytes are all of 1 to 127.
bool bookReaderIsPlainAscii(const char *bytes, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) {
        if (static_cast<unsigned char>(bytes[i]) - 1u >= 127u) {
            return false;
        }
    }
    return true;
}

KXTextPlainModel *plainModel(const KXSharedPtr<KXTextModel> &model) {
    return model.isNull() || model->kind() != KXTextModel::PLAIN_MODEL
               ? nullptr
               : static_cast<KXTextPlainModel *>(model.get());
}

} // namespace

BookReader::BookReader(BookModel &model) : myModel(model) {}

BookReader::~BookReader() {
    leaveFootnoteModel();
}

// A footnote model's growth is counted into the book's when its reader
// leaves it: the book's models are not walked for every paragraph.
void BookReader::leaveFootnoteModel() {
    if (myFootnoteIsCurrent) {
        myModel.myFootnoteBytes += myCurrentTextModel->heldBytes() - myFootnoteHeldBefore;
        myFootnoteIsCurrent = false;
    }
}

std::size_t BookReader::bookHeldBytes() const {
    return myModel.heldBytes() +
           (myFootnoteIsCurrent ? myCurrentTextModel->heldBytes() - myFootnoteHeldBefore : 0);
}

// Counted where the model grows: a text record, a paragraph, a kind, a
// style, a link or a picture each go through here first. Past the bound the
// model takes nothing more, however cheap, so that what it holds and the
// time the layout takes stay bounded whatever a book is made of.
bool BookReader::hasRoom() {
    if (myModel.myFull) {
        return false;
    }
    if (bookHeldBytes() < KXInputLimits::MaxBookModelSize) {
        return true;
    }
    myModel.myFull = true;
    myModel.myTextCut = true;
    return false;
}

bool BookReader::countDocumentRead() {
    myModel.myDocumentReadBytes += BookModel::DocumentReadBytes;
    return hasRoom();
}

bool BookReader::isModelFull() const {
    return myModel.myFull;
}

void BookReader::useMainTextModel() {
    leaveFootnoteModel();
    myCurrentTextModel = myModel.myBookTextModel;
    myCurrentPlainModel = plainModel(myCurrentTextModel);
}

void BookReader::useFootnoteModel(const std::string &id) {
    leaveFootnoteModel();
    auto it = myModel.myFootnoteMap.find(id);
    if (it != myModel.myFootnoteMap.end()) {
        myCurrentTextModel = it->second;
    } else {
        myCurrentTextModel = KXSharedPtr<KXTextModel>(
            new KXTextPlainModel(myModel.myBookTextModel->language(), FOOTNOTE_ROW_SIZE));
        myModel.myFootnoteMap.emplace(id, myCurrentTextModel);
    }
    myCurrentPlainModel = plainModel(myCurrentTextModel);
    myFootnoteIsCurrent = true;
    myFootnoteHeldBefore = myCurrentTextModel->heldBytes();
}

void BookReader::releaseTextModel() {
    leaveFootnoteModel();
    myCurrentTextModel.reset();
    myCurrentPlainModel = nullptr;
}

void BookReader::pushTextKind(int kind) {
    if (kind == REGULAR_KIND) {
        return;
    }
    if (myKindStack.size() < MaxOpenEntries) {
        myKindStack.push_back(kind);
    } else {
        ++myKindsPastBound;
    }
}

bool BookReader::popTextKind() {
    if (myKindsPastBound > 0) {
        --myKindsPastBound;
        return true;
    }
    if (myKindStack.empty()) {
        return false;
    }
    myKindStack.pop_back();
    return true;
}

bool BookReader::opensEntry() {
    if (myOpenEntries >= MaxOpenEntries) {
        ++myEntriesPastBound;
        return false;
    }
    ++myOpenEntries;
    return true;
}

bool BookReader::closesEntry() {
    if (myEntriesPastBound > 0) {
        --myEntriesPastBound;
        return false;
    }
    if (myOpenEntries > 0) {
        --myOpenEntries;
    }
    return true;
}

void BookReader::openParagraph(int paragraphKind) {
    KXTextPlainModel *model = myCurrentPlainModel;
    if (model == nullptr) {
        return;
    }
    if (!hasRoom()) {
        myParagraphIsOpen = false;
        myBuffer.clear();
        return;
    }
    model->createParagraph(paragraphKind);
    myParagraphKind = paragraphKind;
    myParagraphBytes = 0;
    for (int kind : myKindStack) {
        model->appendControlEntry(kind, true);
    }
    myOpenEntries = myKindStack.size();
    myEntriesPastBound = 0;
    if (!myHyperlinkReference.empty() && opensEntry()) {
        model->appendLinkControlEntry(myHyperlinkKind, myHyperlinkReference, myHyperlinkType);
    }
    myParagraphIsOpen = true;
}

// A reader that switched or released the model while a paragraph was open
// leaves nothing to write into: the text is dropped rather than written
// into a model without paragraphs.
void BookReader::flushTextBuffer() {
    // A book beyond the engine's bound ends there: the rest is dropped, not
    // held, and the model says so, for the reader to be told.
    if (!myCurrentTextModel.isNull() && myCurrentTextModel->paragraphCount() > 0 &&
        !myBuffer.empty() && hasRoom()) {
        myCurrentTextModel->appendTextEntry(myBuffer);
    }
    myBuffer.clear();
}

bool BookReader::canWriteEntry() {
    return myParagraphIsOpen && !myCurrentTextModel.isNull() &&
           myCurrentTextModel->paragraphCount() > 0 && hasRoom();
}

void BookReader::appendText(const std::string &text) {
    if (text.empty() || !myParagraphIsOpen) {
        return;
    }
    if (!myInsideTitle) {
        mySectionContainsRegularContents = true;
    }
    if (myParagraphBytes + text.size() > MAX_PARAGRAPH_BYTES && isBookTextModelCurrent()) {
        appendCutText(text);
        return;
    }
    myParagraphBytes += text.size();
    myBuffer += text;
}

// The open paragraph takes the text up to the last space or line end that
// keeps it within MAX_PARAGRAPH_BYTES, and the rest goes on in new ones. The
// word the bound falls in ends the paragraph, unless it is longer than the
// bound itself (50 MB of one letter): such a word is cut at the bound,
// between two characters. The pieces a reader gives (a line, a pending
// 64 KB of a text without breaks) change nothing of where the cuts fall but
// for a word that runs across two of them.
void BookReader::appendCutText(const std::string &text) {
    std::size_t from = 0;
    while (myParagraphBytes + (text.size() - from) > MAX_PARAGRAPH_BYTES) {
        const std::size_t room =
            MAX_PARAGRAPH_BYTES - std::min(myParagraphBytes, MAX_PARAGRAPH_BYTES);
        std::size_t cut = from;
        if (room > 0) {
            const std::size_t space = text.find_last_of(" \n", from + room - 1);
            cut = space == std::string::npos || space < from ? from : space + 1;
        }
        const bool empty = myParagraphBytes == 0;
        const bool inWord = !myBuffer.empty() && myBuffer.back() != ' ' && myBuffer.back() != '\n';
        if (cut == from && (empty || inWord)) {
            const std::size_t start = empty ? from + room : from;
            const std::size_t space = text.find_first_of(" \n", start);
            if (space != std::string::npos && space < start + MAX_PARAGRAPH_BYTES) {
                cut = space + 1;
            } else if (empty) {
                cut = from + room;
                while (cut > from + 1 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
                    --cut;
                }
            }
        }
        myBuffer.append(text, from, cut - from);
        myParagraphBytes += cut - from;
        from = cut;
        if (from == text.size()) {
            return;
        }
        // The paragraph goes on: the entries it left out are still open,
        // and their ends still to come.
        const std::size_t pastBound = myEntriesPastBound;
        closeParagraph();
        openParagraph(myParagraphKind);
        myEntriesPastBound = pastBound;
        if (!myParagraphIsOpen) {
            return;
        }
    }
    myBuffer.append(text, from, std::string::npos);
    myParagraphBytes += text.size() - from;
}

bool BookReader::appendConvertedText(KXEncodingConverter &converter, const char *start,
                                     const char *end) {
    if (!myParagraphIsOpen || ContentsTextState != 0 || !myContentsStack.empty()) {
        return appendConvertedCopy(converter, start, end);
    }
    const std::size_t before = myBuffer.size();
    const std::size_t length = static_cast<std::size_t>(end - start);
    if (length <= ShortPiece && bookReaderIsPlainAscii(start, length) && converter.copiesAscii()) {
        // A page's markup parts its text into many short pieces (the line
        // end between two block tags, a verse's number): plain ASCII that
        // the converter would copy is copied here, without its way there.
        if (length == 1) {
            myBuffer.push_back(*start);
        } else {
            myBuffer.append(start, length);
        }
    } else {
        converter.convert(myBuffer, start, end);
    }
    const std::size_t added = myBuffer.size() - before;
    if (added == 0) {
        return false;
    }
    if (myParagraphBytes > 0 && myParagraphBytes + added > MAX_PARAGRAPH_BYTES) {
        cutBufferedText(before);
        return true;
    }
    if (!myInsideTitle) {
        mySectionContainsRegularContents = true;
    }
    myParagraphBytes += added;
    return true;
}

// Apart from the text's common way, so that it costs that way nothing.
bool BookReader::appendConvertedCopy(KXEncodingConverter &converter, const char *start,
                                     const char *end) {
    std::string text;
    converter.convert(text, start, end);
    if (text.empty()) {
        return false;
    }
    appendText(text);
    appendContentsText(text, 0);
    return true;
}

// The paragraph is cut, which appendText knows how to do.
void BookReader::cutBufferedText(std::size_t from) {
    const std::string text = myBuffer.substr(from);
    myBuffer.resize(from);
    appendText(text);
}

void BookReader::appendControl(int kind, bool start) {
    if (canWriteEntry() && (start ? opensEntry() : closesEntry())) {
        flushTextBuffer();
        myCurrentTextModel->appendControlEntry(kind, start);
    }
    if (!start && !myHyperlinkReference.empty() && kind == myHyperlinkKind) {
        myHyperlinkReference.clear();
    }
}

void BookReader::appendLinkControl(int kind, const std::string &label) {
    myHyperlinkKind = kind;
    switch (kind) {
    case INTERNAL_LINK_KIND:
    case FOOTNOTE_LINK_KIND:
        myHyperlinkType = "internal";
        break;
    case EXTERNAL_LINK_KIND:
        myHyperlinkType = "external";
        break;
    case BOOK_LINK_KIND:
        myHyperlinkType = "book";
        break;
    default:
        myHyperlinkType.clear();
        break;
    }
    KXLogger::Instance().println(HYPERLINK_LOG, " + control (" + myHyperlinkType + "): " + label);
    if (canWriteEntry() && opensEntry()) {
        flushTextBuffer();
        myCurrentTextModel->appendLinkControlEntry(kind, label, myHyperlinkType);
    }
    myHyperlinkReference = label;
}

void BookReader::appendStyle(const KXTextStyleEntry &entry) {
    if (canWriteEntry() && opensEntry()) {
        flushTextBuffer();
        myCurrentTextModel->appendStyleEntry(entry);
    }
}

void BookReader::appendFixedSpace(unsigned char length) {
    if (canWriteEntry()) {
        myCurrentTextModel->appendFixedSpaceEntry(length);
    }
}

void BookReader::addImage(const std::string &id, const KXSharedPtr<KXImage> &image) {
    myModel.myImageMap[id] = image;
}

void BookReader::appendImageRef(const std::string &id, std::int16_t vOffset) {
    if (myCurrentTextModel.isNull()) {
        return;
    }
    mySectionContainsRegularContents = true;
    if (myParagraphIsOpen) {
        if (canWriteEntry()) {
            flushTextBuffer();
            myCurrentTextModel->appendImageEntry(id, &myModel.myImageMap, vOffset);
        }
        return;
    }
    openParagraph(KXTextParagraph::TEXT_PARAGRAPH);
    if (!myParagraphIsOpen) {
        return;
    }
    if (canWriteEntry()) {
        myCurrentTextModel->appendControlEntry(IMAGE_PARAGRAPH_KIND, true);
        myCurrentTextModel->appendImageEntry(id, &myModel.myImageMap, vOffset);
        myCurrentTextModel->appendControlEntry(IMAGE_PARAGRAPH_KIND, false);
    }
    closeParagraph();
}

void BookReader::addLinkTarget(const std::string &label) {
    if (myCurrentTextModel.isNull()) {
        return;
    }
    const int count = myCurrentTextModel->paragraphCount();
    addLinkTargetAt(label, myParagraphIsOpen ? count - 1 : count);
}

void BookReader::addLinkTargetAt(const std::string &label, int paragraphIndex) {
    if (!hasRoom()) {
        return;
    }
    const KXLogger &logger = KXLogger::Instance();
    if (logger.isEnabled(HYPERLINK_LOG)) {
        logger.println(HYPERLINK_LOG, " + label: " + label);
    }
    // A page may give every paragraph an id: the first of a name stays,
    // and a repeated one costs no copy of the model's pointer.
    BookModel::LabelMap &labels = myModel.myLabelMap;
    const auto at = labels.lower_bound(label);
    if (at == labels.end() || at->first != label) {
        labels.emplace_hint(at, label, BookModel::Label(myCurrentTextModel, paragraphIndex));
    }
}

bool BookReader::isBookTextModelCurrent() const {
    return !myCurrentTextModel.isNull() &&
           myCurrentTextModel.get() == myModel.myBookTextModel.get();
}

void BookReader::flushContentsTextBuffer() {
    if (myContentsBuffer.empty()) {
        return;
    }
    myModel.myContentsModel->appendTextPieces(myContentsBuffer);
    myContentsBuffer.clear();
    myContentsEntryWithoutText = false;
}

void BookReader::openContentsEntry(int paragraphIndex) {
    // Past the bound an entry is left out, and so is every entry inside it:
    // they are all opened later than the entries kept, and closed first.
    const bool leftOut = isBookTextModelCurrent() && (mySkippedContentsEntries > 0 || !hasRoom());
    if (isBookTextModelCurrent() && !leftOut && myContentsStack.size() >= MaxContentsDepth) {
        // Deeper entries stand beside the deepest one kept, which the ends
        // of those left out close no further.
        const std::size_t pastBound = myContentsPastBound;
        myContentsPastBound = 0;
        closeContentsEntry();
        myContentsPastBound = pastBound + 1;
    }
    ContentsTextState = KXBookModelHooks::isFb2Book() ? 1 : 0;
    if (!isBookTextModelCurrent()) {
        return;
    }
    if (leftOut) {
        ++mySkippedContentsEntries;
        return;
    }
    if (paragraphIndex == -1) {
        paragraphIndex = myCurrentTextModel->paragraphCount();
    }
    KXTextTreeParagraph *parent = myContentsStack.empty() ? nullptr : myContentsStack.back();
    ContentsModel &contents = static_cast<ContentsModel &>(*myModel.myContentsModel);
    flushContentsTextBuffer();
    if (myContentsEntryWithoutText) {
        contents.appendTextEntry(NO_CONTENTS_TEXT);
    }
    KXTextTreeParagraph *paragraph = contents.createParagraph(parent);
    contents.appendControlEntry(CONTENTS_ENTRY_KIND, true);
    contents.setReference(paragraph, paragraphIndex);
    myContentsStack.push_back(paragraph);
    myContentsParagraphIsOpen = true;
    myContentsEntryWithoutText = true;
}

void BookReader::closeContentsEntry() {
    ContentsTextState = 0;
    if (mySkippedContentsEntries > 0) {
        --mySkippedContentsEntries;
        return;
    }
    if (!myContentsStack.empty()) {
        flushContentsTextBuffer();
        if (myContentsEntryWithoutText) {
            myModel.myContentsModel->appendTextEntry(NO_CONTENTS_TEXT);
            myContentsEntryWithoutText = false;
        }
        if (myContentsPastBound > 0) {
            --myContentsPastBound;
        } else {
            myContentsStack.pop_back();
        }
    }
    myContentsParagraphIsOpen = false;
}

void BookReader::appendContentsText(const std::string &text, int mode) {
    if (ContentsTextState == 2) {
        return;
    }
    if (ContentsTextState == 1) {
        ContentsTextState = 2;
    }
    if (text.empty() || myContentsStack.empty() || mySkippedContentsEntries > 0 ||
        (mode != 0 && mode != 2)) {
        return;
    }
    const std::string kept = ContentsEntryText::fittingPart(text);
    if (kept.empty() || kept == "\xE3\x80\x80\xE3\x80\x80\n") {
        return;
    }
    if (KXBookModelHooks::isPlainTextBook()) {
        const KXBookModelHooks &hooks = KXBookModelHooks::installed();
        if (hooks.contentsEntryAdded != nullptr) {
            *hooks.contentsEntryAdded = 1;
        }
        if (hooks.contentsEntryCount != nullptr) {
            ++*hooks.contentsEntryCount;
        }
        if (hooks.lastContentsLine != nullptr) {
            *hooks.lastContentsLine = hooks.textLineCount != nullptr ? *hooks.textLineCount : 0;
        }
    }
    myContentsBuffer.push_back(kept);
}

void BookReader::setContentsTarget(int contentsParagraphIndex, int paragraphIndex) {
    ContentsModel &contents = static_cast<ContentsModel &>(*myModel.myContentsModel);
    if (contentsParagraphIndex >= 0 && contentsParagraphIndex < contents.paragraphCount()) {
        contents.setReference(
            static_cast<KXTextTreeParagraph *>(contents.paragraph(contentsParagraphIndex)),
            paragraphIndex);
    }
}

void BookReader::insertSpecialParagraph(int paragraphKind) {
    KXTextPlainModel *model = myCurrentPlainModel;
    if (model == nullptr || !mySectionContainsRegularContents || model->paragraphCount() == 0 ||
        !hasRoom()) {
        return;
    }
    if (model->paragraph(model->paragraphCount() - 1)->kind() != paragraphKind) {
        model->createParagraph(paragraphKind);
        mySectionContainsRegularContents = false;
    }
}

void BookReader::insertEndOfSectionParagraph() {
    insertSpecialParagraph(KXTextParagraph::END_OF_SECTION_PARAGRAPH);
}

void BookReader::insertEndOfTextParagraph() {
    insertSpecialParagraph(KXTextParagraph::END_OF_TEXT_PARAGRAPH);
}
