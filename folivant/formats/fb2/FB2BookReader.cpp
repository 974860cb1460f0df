/*
 * Builds the book model from the tags and character data of an FB2 file as the parser reports
 * them. Start tags push text kinds, open paragraphs or switch the current text model, and end tags
 * undo this, so the two handlers have to be changed together. myBodyCounter tells the cover page
 * and annotation ahead of the first body from what comes later, and myReadMainText tells main
 * text, whose sections make contents entries, from footnotes. Character data follows the state the
 * tags have set: into an image buffer, an open paragraph or nowhere.
 */
#include "FB2BookReader.h"

#include "BookModel.h"
#include "FormatModelSource.h"
#include "KXBase64EncodedImage.h"
#include "KXTextModel.h"

namespace {

// Text kinds of the engine's style sheet.
enum FB2BookReaderKind {
    FB2_REGULAR = 0,
    FB2_TITLE = 1,
    FB2_SECTION_TITLE = 2,
    FB2_POEM_TITLE = 3,
    FB2_SUBTITLE = 4,
    FB2_ANNOTATION = 5,
    FB2_EPIGRAPH = 6,
    FB2_STANZA = 7,
    FB2_VERSE = 8,
    FB2_CITE = 12,
    FB2_AUTHOR = 13,
    FB2_DATEKIND = 14,
    FB2_EMPHASIS = 17,
    FB2_STRONG = 18,
    FB2_SUB = 19,
    FB2_SUP = 20,
    FB2_CODE = 21,
    FB2_STRIKETHROUGH = 22,
};

// Paragraph kinds.
enum FB2BookReaderParagraph {
    FB2_TEXT_PARAGRAPH = 0,
    FB2_EMPTY_LINE = 2,
    FB2_BEFORE_STANZA = 3,
    FB2_AFTER_STANZA = 4,
};

} // namespace

FB2BookReader::FB2BookReader(BookModel &model) : myModel(model), myBookReader(model) {}

FB2BookReader::~FB2BookReader() = default;

bool FB2BookReader::readBook() {
    return readDocumentFromFile(FormatModelSource::pathOf(myModel));
}

int FB2BookReader::mainParagraphCount() const {
    const KXSharedPtr<KXTextModel> &text = myModel.bookTextModel();
    return text.isNull() ? 0 : text->paragraphCount();
}

void FB2BookReader::characterDataHandler(const char *text, int length) {
    if (length <= 0) {
        return;
    }
    // An image's data can arrive in several pieces, kept in order until endBinary. Text outside an
    // open paragraph, such as the line breaks between tags, is dropped.
    if (myProcessingImage) {
        myImageBuffer.emplace_back(text, static_cast<std::size_t>(length));
    } else if (myBookReader.paragraphIsOpen()) {
        const std::string piece(text, static_cast<std::size_t>(length));
        myBookReader.appendText(piece);
        if (myInsideTitle) {
            myBookReader.appendContentsText(piece, 0);
        }
    }
}

void FB2BookReader::startTagHandler(int tag, const char **attributes) {
    const char *id = attributeValue(attributes, "id");
    if (id != nullptr) {
        // Away from the main text, an element with an id makes the footnote model of that id
        // current, and this comes before the link target is added.
        if (!myReadMainText) {
            myBookReader.useFootnoteModel(id);
        }
        myBookReader.addLinkTarget(id);
    }
    switch (tag) {
    case TAG_P:
        startParagraph();
        break;
    case TAG_SUBTITLE:
        myBookReader.pushTextKind(FB2_SUBTITLE);
        myBookReader.openParagraph(FB2_TEXT_PARAGRAPH);
        break;
    case TAG_CITE:
        // Cite, epigraph and annotation set a kind and open no paragraph; the p elements inside do
        // that.
        myBookReader.pushTextKind(FB2_CITE);
        break;
    case TAG_TEXT_AUTHOR:
        myBookReader.pushTextKind(FB2_AUTHOR);
        myBookReader.openParagraph(FB2_TEXT_PARAGRAPH);
        break;
    case TAG_DATE:
        myBookReader.pushTextKind(FB2_DATEKIND);
        myBookReader.openParagraph(FB2_TEXT_PARAGRAPH);
        break;
    case TAG_SECTION:
        if (myReadMainText) {
            startSection();
        }
        break;
    case TAG_V:
        myBookReader.pushTextKind(FB2_VERSE);
        myBookReader.openParagraph(FB2_TEXT_PARAGRAPH);
        break;
    case TAG_TITLE:
        startTitle();
        break;
    case TAG_POEM:
        myInsidePoem = true;
        break;
    case TAG_STANZA:
        myBookReader.pushTextKind(FB2_STANZA);
        myBookReader.openParagraph(FB2_BEFORE_STANZA);
        myBookReader.closeParagraph();
        break;
    case TAG_EPIGRAPH:
        myBookReader.pushTextKind(FB2_EPIGRAPH);
        break;
    case TAG_ANNOTATION:
        // Ahead of the first body the annotation makes the main text current itself and its end
        // tag releases it; inside a body the model in use stays.
        if (myBodyCounter == 0) {
            myBookReader.useMainTextModel();
        }
        myBookReader.pushTextKind(FB2_ANNOTATION);
        break;
    case TAG_SUB:
        myBookReader.appendControl(FB2_SUB, true);
        break;
    case TAG_SUP:
        myBookReader.appendControl(FB2_SUP, true);
        break;
    case TAG_CODE:
        myBookReader.appendControl(FB2_CODE, true);
        break;
    case TAG_STRIKETHROUGH:
        myBookReader.appendControl(FB2_STRIKETHROUGH, true);
        break;
    case TAG_STRONG:
        myBookReader.appendControl(FB2_STRONG, true);
        break;
    case TAG_EMPHASIS:
        myBookReader.appendControl(FB2_EMPHASIS, true);
        break;
    case TAG_A:
        startLink(attributes);
        break;
    case TAG_IMAGE:
        startImage(attributes);
        break;
    case TAG_BINARY:
        startBinary(id, attributes);
        break;
    case TAG_BODY:
        startBody(attributes);
        break;
    case TAG_EMPTY_LINE:
        myBookReader.openParagraph(FB2_EMPTY_LINE);
        myBookReader.closeParagraph();
        break;
    case TAG_COVERPAGE:
        if (myBodyCounter == 0) {
            myInsideCoverpage = true;
            myBookReader.useMainTextModel();
        }
        break;
    default:
        break;
    }
}

void FB2BookReader::endTagHandler(int tag) {
    switch (tag) {
    case TAG_P:
        myBookReader.closeParagraph();
        break;
    case TAG_SUBTITLE:
    case TAG_TEXT_AUTHOR:
    case TAG_DATE:
    case TAG_V:
        myBookReader.popTextKind();
        myBookReader.closeParagraph();
        break;
    case TAG_CITE:
    case TAG_EPIGRAPH:
        myBookReader.popTextKind();
        break;
    case TAG_SECTION:
        endSection();
        break;
    case TAG_TITLE:
        endTitle();
        break;
    case TAG_POEM:
        myInsidePoem = false;
        break;
    case TAG_STANZA:
        myBookReader.openParagraph(FB2_AFTER_STANZA);
        myBookReader.closeParagraph();
        myBookReader.popTextKind();
        break;
    case TAG_ANNOTATION:
        myBookReader.popTextKind();
        if (myBodyCounter == 0) {
            myBookReader.insertEndOfSectionParagraph();
            myBookReader.releaseTextModel();
        }
        break;
    case TAG_SUB:
        myBookReader.appendControl(FB2_SUB, false);
        break;
    case TAG_SUP:
        myBookReader.appendControl(FB2_SUP, false);
        break;
    case TAG_CODE:
        myBookReader.appendControl(FB2_CODE, false);
        break;
    case TAG_STRIKETHROUGH:
        myBookReader.appendControl(FB2_STRIKETHROUGH, false);
        break;
    case TAG_STRONG:
        myBookReader.appendControl(FB2_STRONG, false);
        break;
    case TAG_EMPHASIS:
        myBookReader.appendControl(FB2_EMPHASIS, false);
        break;
    case TAG_A:
        // The end tag carries no attributes, so the kind to close is the one startLink remembered.
        myBookReader.appendControl(myHyperlinkKind, false);
        break;
    case TAG_BINARY:
        endBinary();
        break;
    case TAG_BODY:
        myBookReader.popTextKind();
        myBookReader.releaseTextModel();
        // Cleared at each body end, so a later body is main text only if startBody says so again.
        myReadMainText = false;
        break;
    case TAG_COVERPAGE:
        if (myBodyCounter == 0) {
            myInsideCoverpage = false;
            myBookReader.insertEndOfSectionParagraph();
            myBookReader.releaseTextModel();
        }
        break;
    default:
        break;
    }
}

void FB2BookReader::startParagraph() {
    // The first paragraph of a section adds no space to the contents; later ones inside a title
    // do, so a title of two p elements, "Part One" and "The Road", is listed as "Part One The
    // Road".
    if (mySectionStarted) {
        myTitleMark = 1;
        mySectionStarted = false;
    } else if (myInsideTitle) {
        myBookReader.appendContentsText(" ", 0);
    }
    myBookReader.openParagraph(FB2_TEXT_PARAGRAPH);
}

void FB2BookReader::startSection() {
    // The break is written before the contents entry is opened, so it belongs to what came before.
    myBookReader.insertEndOfSectionParagraph();
    ++mySectionDepth;
    myBookReader.openContentsEntry(-1);
    mySectionStarted = true;
}

void FB2BookReader::endSection() {
    if (myReadMainText) {
        myBookReader.closeContentsEntry();
        --mySectionDepth;
        // An empty section must not leave the flag set for a paragraph after it.
        mySectionStarted = false;
    } else {
        myBookReader.releaseTextModel();
    }
}

void FB2BookReader::startTitle() {
    // The poem test comes first, because a poem's title within a section must not set
    // myInsideTitle and so add its text to the contents.
    if (myInsidePoem) {
        myBookReader.pushTextKind(FB2_POEM_TITLE);
    } else if (mySectionDepth != 0) {
        myBookReader.pushTextKind(FB2_SECTION_TITLE);
        myBookReader.setInsideTitle(true);
        myInsideTitle = true;
    } else {
        // At depth 0 this is the title of a body, or one in a footnote section, since such
        // sections do not raise the depth.
        myBookReader.insertEndOfSectionParagraph();
        myBookReader.pushTextKind(FB2_TITLE);
    }
}

void FB2BookReader::endTitle() {
    myBookReader.setInsideTitle(false);
    myBookReader.popTextKind();
    if (myTitleMark == 1) {
        myBookReader.appendContentsText("end stack", 1);
        myTitleMark = 0;
    }
    myInsideTitle = false;
}

void FB2BookReader::startBody(const char **attributes) {
    ++myBodyCounter;
    // Taken before anything of this body is added; startImage compares against it to see whether
    // the body is still empty.
    myBodyStartParagraphCount = mainParagraphCount();
    // The first body is main text even when it has a name; a later one is main text only without a
    // name, so a second body named "notes" is left to the footnotes.
    if (myBodyCounter == 1 || attributeValue(attributes, "name") == nullptr) {
        myBookReader.useMainTextModel();
        myReadMainText = true;
    }
    myBookReader.pushTextKind(FB2_REGULAR);
}

void FB2BookReader::startLink(const char **attributes) {
    const char *href = xlinkHref(attributes);
    if (href == nullptr) {
        myHyperlinkKind = BookReader::FOOTNOTE_LINK_KIND;
        myBookReader.appendControl(myHyperlinkKind, true);
        return;
    }
    std::string label;
    // "#n1" with type "note" is a footnote link to "n1", with another type or none an internal
    // link to "n1"; a target without "#" is external and kept whole.
    if (href[0] == '#') {
        const char *type = attributeValue(attributes, "type");
        myHyperlinkKind = type != nullptr && std::string(type) == "note"
                              ? BookReader::FOOTNOTE_LINK_KIND
                              : BookReader::INTERNAL_LINK_KIND;
        label = href + 1;
    } else {
        myHyperlinkKind = BookReader::EXTERNAL_LINK_KIND;
        label = href;
    }
    myBookReader.appendLinkControl(myHyperlinkKind, label);
}

void FB2BookReader::startImage(const char **attributes) {
    const char *href = xlinkHref(attributes);
    if (href == nullptr || href[0] != '#') {
        return;
    }
    // If the body started at 3 paragraphs and the count is still 3, the cover's id is skipped;
    // once a paragraph has been added, 4 against 3, the same image is shown.
    const std::string id = href + 1;
    // The cover again at the very start of a body is shown once only.
    if (id != myCoverImageReference || mainParagraphCount() != myBodyStartParagraphCount) {
        myBookReader.appendImageRef(id, 0);
    }
    // Noted after the test, so the cover page's own image is not compared with itself.
    if (myInsideCoverpage) {
        myCoverImageReference = id;
    }
}

void FB2BookReader::startBinary(const char *id, const char **attributes) {
    const char *contentType = attributeValue(attributes, "content-type");
    // Without an id nothing could refer to the image. Returning here leaves myProcessingImage as
    // it was, so this element does not start the collecting of data.
    if (id == nullptr || contentType == nullptr || std::string(contentType) == "text/xml") {
        return;
    }
    myCurrentImage = new KXBase64EncodedImage(contentType);
    // The shared pointer takes ownership while the data is still to come; myCurrentImage is a
    // plain second pointer through which endBinary fills the same object, and must not be deleted.
    myBookReader.addImage(id, KXSharedPtr<KXImage>(myCurrentImage));
    myProcessingImage = true;
}

void FB2BookReader::endBinary() {
    if (!myImageBuffer.empty() && myCurrentImage != nullptr) {
        myCurrentImage->addData(myImageBuffer);
        myImageBuffer.clear();
        myCurrentImage = nullptr;
    }
    myProcessingImage = false;
}
