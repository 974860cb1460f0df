#include "XHTMLReader.h"

#include <cctype>

#include "BookReader.h"
#include "EntityFileCollection.h"
#include "KXTextStyleEntry.h"
#include "KXUnicodeUtil.h"
#include "PathHelpers.h"
#include "XHTMLTagAction.h"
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
    return readDocumentFromFile(filePath);
}

void XHTMLReader::startElementHandler(const char *tag, const char **attributes) {
    const char *id = attributeValue(attributes, "id");
    if (id != nullptr) {
        myBookReader.addLinkTarget(myReferenceName + "#" + id);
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
    if (readState != READ_BODY || length <= 0) {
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
    currentParagraphIsEmpty = false;
    if (!myBookReader.paragraphIsOpen()) {
        myBookReader.openParagraph(0);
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
