#include "BookReader.h"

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

// A text without paragraph breaks (a plain text of one line, a page of one
// element) would make one paragraph of a whole book, which the layout holds
// and walks whole for every page. Beyond this many bytes a paragraph of the
// main text goes on in a new one, at a space where the text has one.
const std::size_t MaxParagraphBytes = 65536;
const std::string NO_CONTENTS_TEXT = "...";

KXTextPlainModel *plainModel(const KXSharedPtr<KXTextModel> &model) {
    return model.isNull() || model->kind() != KXTextModel::PLAIN_MODEL
               ? nullptr
               : static_cast<KXTextPlainModel *>(model.get());
}

} // namespace

BookReader::BookReader(BookModel &model) : myModel(model) {}

BookReader::~BookReader() = default;

void BookReader::useMainTextModel() {
    myCurrentTextModel = myModel.myBookTextModel;
    myCurrentPlainModel = plainModel(myCurrentTextModel);
}

void BookReader::useFootnoteModel(const std::string &id) {
    auto it = myModel.myFootnoteMap.find(id);
    if (it != myModel.myFootnoteMap.end()) {
        myCurrentTextModel = it->second;
    } else {
        myCurrentTextModel = KXSharedPtr<KXTextModel>(
            new KXTextPlainModel(myModel.myBookTextModel->language(), FOOTNOTE_ROW_SIZE));
        myModel.myFootnoteMap.emplace(id, myCurrentTextModel);
    }
    myCurrentPlainModel = plainModel(myCurrentTextModel);
}

void BookReader::releaseTextModel() {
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
    // A text beyond the engine's bound (a book that decodes to more than
    // any real one) ends there: the rest is dropped, not held, and the
    // model says so, for the reader to be told.
    if (!myCurrentTextModel.isNull() && myCurrentTextModel->paragraphCount() > 0 &&
        !myBuffer.empty()) {
        if (myCurrentTextModel->allocator().allocatedSize() <= KXInputLimits::MaxBookTextSize) {
            myCurrentTextModel->appendTextEntry(myBuffer);
        } else if (myCurrentTextModel == myModel.myBookTextModel) {
            myModel.myTextCut = true;
        }
    }
    myBuffer.clear();
}

bool BookReader::canWriteEntry() const {
    return myParagraphIsOpen && !myCurrentTextModel.isNull() &&
           myCurrentTextModel->paragraphCount() > 0;
}

void BookReader::appendText(const std::string &text) {
    if (text.empty() || !myParagraphIsOpen) {
        return;
    }
    if (!myInsideTitle) {
        mySectionContainsRegularContents = true;
    }
    if (myParagraphBytes > 0 && myParagraphBytes + text.size() > MaxParagraphBytes &&
        isBookTextModelCurrent()) {
        const std::size_t space = text.find_last_of(" \n");
        const std::size_t cut = space == std::string::npos ? 0 : space + 1;
        myBuffer.append(text, 0, cut);
        // The paragraph goes on: the entries it left out are still open,
        // and their ends still to come.
        const std::size_t pastBound = myEntriesPastBound;
        closeParagraph();
        openParagraph(myParagraphKind);
        myEntriesPastBound = pastBound;
        myBuffer.append(text, cut, std::string::npos);
        myParagraphBytes = text.size() - cut;
        return;
    }
    myParagraphBytes += text.size();
    myBuffer += text;
}

bool BookReader::appendConvertedText(KXEncodingConverter &converter, const char *start,
                                     const char *end) {
    if (!myParagraphIsOpen || ContentsTextState != 0 || !myContentsStack.empty()) {
        return appendConvertedCopy(converter, start, end);
    }
    const std::size_t before = myBuffer.size();
    converter.convert(myBuffer, start, end);
    const std::size_t added = myBuffer.size() - before;
    if (added == 0) {
        return false;
    }
    if (myParagraphBytes > 0 && myParagraphBytes + added > MaxParagraphBytes) {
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
    if (isBookTextModelCurrent() && myContentsStack.size() >= MaxContentsDepth) {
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
    if (text.empty() || myContentsStack.empty() || (mode != 0 && mode != 2)) {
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
    if (model == nullptr || !mySectionContainsRegularContents || model->paragraphCount() == 0) {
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
