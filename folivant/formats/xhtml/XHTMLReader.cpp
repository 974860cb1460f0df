#include "XHTMLReader.h"

#include <cctype>
#include <cstring>
#include <sstream>

#include "BookReader.h"
#include "EntityFileCollection.h"
#include "KXTextStyleEntry.h"
#include "KXUnicodeUtil.h"
#include "PathHelpers.h"
#include "XHTMLTagAction.h"
#include "XHTMLTagBlockAction.h"
#include "XHTMLTagBodyAction.h"
#include "XHTMLTagImageAction.h"
#include "XHTMLTagParagraphAction.h"
#include "XHTMLTagRestartParagraphAction.h"

XHTMLReader::XHTMLReader(BookReader &bookReader) : KXXMLReader(nullptr), myBookReader(bookReader) {}

XHTMLReader::~XHTMLReader() = default;

std::map<std::string, XHTMLTagAction *> &XHTMLReader::tagActions() {
    static std::map<std::string, XHTMLTagAction *> *const actions =
        new std::map<std::string, XHTMLTagAction *>();
    return *actions;
}

void XHTMLReader::bindTagAction(const std::string &tag, XHTMLTagAction *action) {
    tagActions()[tag] = action;
}

void XHTMLReader::registerTagActions() {
    if (!tagActions().empty()) {
        return;
    }
    bindTagAction("body", new XHTMLTagBodyAction());
    bindTagAction("p", new XHTMLTagParagraphAction());
    bindTagAction("img", new XHTMLTagImageAction("src"));
    bindTagAction("br", new XHTMLTagRestartParagraphAction());
    // Blocks that hold their own lines: headings, list items (a contents
    // list is one entry a line), divisions, quotations and table rows.
    XHTMLTagAction *const block = new XHTMLTagBlockAction();
    for (const char *tag :
         {"div", "li", "h1", "h2", "h3", "h4", "h5", "h6", "dt", "dd", "blockquote", "tr"}) {
        bindTagAction(tag, block);
    }
}

// Elements whose content is never book text: style sheets and scripts
// (also those inside an SVG picture, whose elements may carry a prefix),
// what the document hides, and the landmarks and page lists of an ePub
// navigation document, which serve the reading system rather than the
// reader.
bool XHTMLReader::isSkippedElement(const char *tag, const char **attributes) {
    std::string name = stringToLowerCase(tag);
    const std::size_t colon = name.rfind(':');
    if (colon != std::string::npos) {
        name.erase(0, colon + 1);
    }
    if (name == "style" || name == "script") {
        return true;
    }
    if (attributeValue(attributes, "hidden") != nullptr) {
        return true;
    }
    if (name == "nav") {
        const char *type = attributeValue(attributes, "epub:type");
        if (type != nullptr) {
            std::istringstream words(type);
            std::string word;
            while (words >> word) {
                if (word == "landmarks" || word == "page-list") {
                    return true;
                }
            }
        }
    }
    return false;
}

// The text of an SVG picture comes in elements set each at its own place,
// often with nothing between them in the file: a text element, or a span
// of one given its own position, starts a new run of words. A span without
// a position goes on where the text before it ended (a styled part of a
// word).
bool XHTMLReader::startsSvgTextRun(const char *tag, const char **attributes) {
    const char *colon = std::strrchr(tag, ':');
    const char *name = colon != nullptr ? colon + 1 : tag;
    if (std::strcmp(name, "text") == 0) {
        return true;
    }
    return std::strcmp(name, "tspan") == 0 && (attributeValue(attributes, "x") != nullptr ||
                                               attributeValue(attributes, "y") != nullptr);
}

XHTMLTagAction *XHTMLReader::actionFor(const char *tag) {
    const auto it = tagActions().find(stringToLowerCase(tag));
    return it != tagActions().end() ? it->second : nullptr;
}

bool XHTMLReader::readFile(const std::string &filePath, const std::string &referenceName) {
    myBookReader.addLinkTarget(referenceName);
    registerTagActions();
    myDirectoryPrefix = archiveDirectoryPrefix(filePath);
    myReferenceName = referenceName;
    newParagraphInProgress = false;
    readState = READ_NOTHING;
    myStyleCounts.clear();
    myStyleStack.clear();
    myStylesToRemove = 0;
    mySkippedDepth = 0;
    mySvgWordBreakPending = false;
    return readDocumentFromFile(filePath);
}

void XHTMLReader::startElementHandler(const char *tag, const char **attributes) {
    if (mySkippedDepth > 0 || isSkippedElement(tag, attributes)) {
        ++mySkippedDepth;
        return;
    }
    const char *id = attributeValue(attributes, "id");
    if (id != nullptr) {
        myBookReader.addLinkTarget(myReferenceName + "#" + id);
    }
    if (startsSvgTextRun(tag, attributes)) {
        mySvgWordBreakPending = true;
    }
    if (XHTMLTagAction *action = actionFor(tag)) {
        action->onElementStart(*this, attributes);
    }
    const std::size_t stackSize = myStyleStack.size();
    const char *style = attributeValue(attributes, "style");
    if (style != nullptr) {
        KXSharedPtr<KXTextStyleEntry> entry = myStyleParser.parseString(style);
        myBookReader.appendStyle(*entry);
        myStyleStack.push_back(entry);
    }
    myStyleCounts.push_back(static_cast<int>(myStyleStack.size() - stackSize));
}

void XHTMLReader::endElementHandler(const char *tag) {
    if (mySkippedDepth > 0) {
        --mySkippedDepth;
        return;
    }
    // A document cut off by an error leaves the stacks in their state; an
    // end tag never meets an empty one in a well-formed document.
    int count = 0;
    if (!myStyleCounts.empty()) {
        count = myStyleCounts.back();
        myStyleCounts.pop_back();
    }
    for (int i = 0; i < count; ++i) {
        myBookReader.appendControl(0, false);
    }
    myStylesToRemove = count;
    if (XHTMLTagAction *action = actionFor(tag)) {
        action->onElementEnd(*this);
        newParagraphInProgress = false;
    }
    for (; myStylesToRemove > 0 && !myStyleStack.empty(); --myStylesToRemove) {
        myStyleStack.pop_back();
    }
    myStylesToRemove = 0;
}

void XHTMLReader::characterDataHandler(const char *text, int length) {
    if (readState != READ_BODY || length <= 0 || mySkippedDepth > 0) {
        return;
    }
    if (newParagraphInProgress || !myBookReader.paragraphIsOpen()) {
        while (length > 0 && std::isspace(static_cast<unsigned char>(*text))) {
            ++text;
            --length;
        }
        if (length == 0) {
            return;
        }
    }
    const bool apart = mySvgWordBreakPending && !currentParagraphIsEmpty &&
                       myBookReader.paragraphIsOpen() &&
                       !std::isspace(static_cast<unsigned char>(*text));
    mySvgWordBreakPending = false;
    currentParagraphIsEmpty = false;
    if (!myBookReader.paragraphIsOpen()) {
        myBookReader.openParagraph(0);
    }
    if (apart) {
        myBookReader.appendText(" ");
    }
    myBookReader.appendText(std::string(text, static_cast<std::size_t>(length)));
    newParagraphInProgress = false;
}

static bool xhtmlReaderHasLength(const KXSharedPtr<KXTextStyleEntry> &entry,
                                 KXTextStyleEntry::Length length) {
    return entry->lengthSupported(length);
}

void XHTMLReader::openStyledParagraph() {
    // A paragraph still open (bare text of the body or of a div) ends
    // here; opening over it would move its text into the new one.
    if (myBookReader.paragraphIsOpen()) {
        myBookReader.closeParagraph();
    }
    currentParagraphIsEmpty = true;
    myBookReader.openParagraph(0);
    bool spaceBefore = false;
    for (const KXSharedPtr<KXTextStyleEntry> &entry : myStyleStack) {
        myBookReader.appendStyle(*entry);
        spaceBefore =
            spaceBefore || xhtmlReaderHasLength(entry, KXTextStyleEntry::LENGTH_SPACE_BEFORE);
    }
    if (spaceBefore) {
        KXTextStyleEntry reset;
        reset.setLength(KXTextStyleEntry::LENGTH_SPACE_BEFORE, 0,
                        KXTextStyleEntry::SIZE_UNIT_PIXEL);
        myBookReader.appendStyle(reset);
    }
}

void XHTMLReader::closeStyledParagraph() {
    const std::size_t removing =
        std::min(static_cast<std::size_t>(myStylesToRemove), myStyleStack.size());
    const std::size_t enclosing = myStyleStack.size() - removing;
    bool spaceAfter = false;
    for (std::size_t i = 0; i < enclosing; ++i) {
        spaceAfter = spaceAfter ||
                     xhtmlReaderHasLength(myStyleStack[i], KXTextStyleEntry::LENGTH_SPACE_AFTER);
    }
    if (spaceAfter) {
        KXTextStyleEntry reset;
        reset.setLength(KXTextStyleEntry::LENGTH_SPACE_AFTER, 0, KXTextStyleEntry::SIZE_UNIT_PIXEL);
        myBookReader.appendStyle(reset);
    }
    for (; myStylesToRemove > 0 && !myStyleStack.empty(); --myStylesToRemove) {
        myBookReader.appendStyle(*myStyleStack.back());
        myStyleStack.pop_back();
    }
    myStylesToRemove = 0;
    myBookReader.closeParagraph();
}

bool XHTMLReader::usesNamespaces() const {
    return true;
}

const std::vector<std::string> &XHTMLReader::externalEntityFiles() const {
    return EntityFileCollection::instance().entityFiles("xhtml");
}
