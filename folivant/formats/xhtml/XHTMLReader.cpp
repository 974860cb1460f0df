#include "XHTMLReader.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "BookModel.h"
#include "BookReader.h"
#include "EntityFileCollection.h"
#include "KXFile.h"
#include "KXInputStream.h"
#include "KXTextStyleEntry.h"
#include "KXUnicodeUtil.h"
#include "PathHelpers.h"
#include "StyleSheetLibrary.h"
#include "StyleSheetTableParser.h"
#include "XHTMLTagAction.h"
#include "XHTMLTagBlockAction.h"
#include "XHTMLTagBodyAction.h"
#include "XHTMLTagControlAction.h"
#include "XHTMLTagHeadingAction.h"
#include "XHTMLTagImageAction.h"
#include "XHTMLTagParagraphAction.h"
#include "XHTMLTagRestartParagraphAction.h"

XHTMLReader::XHTMLReader(BookReader &bookReader)
    : KXXMLReader(nullptr), myBookReader(bookReader),
      myLibrary(StyleSheetLibrary::of(bookReader.model())) {}

XHTMLReader::~XHTMLReader() = default;

// Looked up at every start and end of an element: by hash, not by order.
std::unordered_map<std::string, XHTMLTagAction *> &XHTMLReader::tagActions() {
    static std::unordered_map<std::string, XHTMLTagAction *> *const actions =
        new std::unordered_map<std::string, XHTMLTagAction *>();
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
    // Blocks that hold their own lines: list items (a contents list is one
    // entry a line), divisions, quotations and table rows.
    XHTMLTagAction *const block = new XHTMLTagBlockAction();
    for (const char *tag : {"div", "li", "dt", "dd", "blockquote", "tr"}) {
        bindTagAction(tag, block);
    }
    // Headings and inline kinds take the reader's styles of the same tags
    // in an HTML book.
    const char *const headings[] = {"h1", "h2", "h3", "h4", "h5", "h6"};
    for (int level = 0; level < 6; ++level) {
        bindTagAction(headings[level], new XHTMLTagHeadingAction(31 + level));
    }
    const struct {
        const char *tag;
        int kind;
    } inlineKinds[] = {{"em", 17},   {"strong", 18}, {"b", 28},   {"i", 27},  {"tt", 21},
                       {"code", 21}, {"cite", 12},   {"sub", 19}, {"sup", 20}};
    for (const auto &binding : inlineKinds) {
        bindTagAction(binding.tag, new XHTMLTagControlAction(binding.kind));
    }
}

// Hands each word of a list of words parted by white space (an
// attribute's classes, kinds or relations) to visit, which returns whether
// to go on; a string stream made for each list cost more than reading the
// rest of its element.
template <typename Visit> static void xhtmlReaderEachWord(const char *words, Visit visit) {
    const auto isSeparator = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    };
    const char *p = words;
    while (*p != '\0') {
        while (isSeparator(*p)) {
            ++p;
        }
        const char *const start = p;
        while (*p != '\0' && !isSeparator(*p)) {
            ++p;
        }
        if (p != start && !visit(std::string(start, p))) {
            return;
        }
    }
}

// Elements whose content is never book text: style sheets and scripts
// (also those inside an SVG picture, whose elements may carry a prefix),
// what the document hides, and the landmarks and page lists of an ePub
// navigation document, which serve the reading system rather than the
// reader.
bool XHTMLReader::isSkippedElement(const std::string &name, const char **attributes) {
    if (name == "style" || name == "script") {
        return true;
    }
    if (attributeValue(attributes, "hidden") != nullptr) {
        return true;
    }
    if (name == "nav") {
        const char *type = attributeValue(attributes, "epub:type");
        bool skipped = false;
        if (type != nullptr) {
            xhtmlReaderEachWord(type, [&skipped](const std::string &word) {
                skipped = word == "landmarks" || word == "page-list";
                return !skipped;
            });
        }
        return skipped;
    }
    return false;
}

std::string XHTMLReader::localName(const char *tag) {
    std::string name = stringToLowerCase(tag);
    const std::size_t colon = name.rfind(':');
    if (colon != std::string::npos) {
        name.erase(0, colon + 1);
    }
    return name;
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
    myForeignDepth = 0;
    myInStyleElement = false;
    myCascade.clear();
    myKindLayers.clear();
    myKindsPastBound = 0;
    mySvgWordBreakPending = false;
    return readDocumentFromFile(filePath);
}

// Past the bound of what a paragraph holds open, a kind is counted and
// left out: a paragraph opened inside it does not walk it again.
void XHTMLReader::pushTextKind(int kind) {
    if (myKindLayers.size() >= BookReader::MaxOpenEntries) {
        ++myKindsPastBound;
        return;
    }
    myKindLayers.push_back({kind, myStyleStack.size()});
    myBookReader.appendControl(kind, true);
}

void XHTMLReader::popTextKind() {
    if (myKindsPastBound > 0) {
        --myKindsPastBound;
    } else if (!myKindLayers.empty()) {
        myBookReader.appendControl(myKindLayers.back().kind, false);
        myKindLayers.pop_back();
    }
}

// A style element longer than this is read for its document alone, not
// kept by its text for the book's other documents.
static const std::size_t XHTMLReaderLargestSharedSheet = 64 * 1024;

void XHTMLReader::startStyleElement(const char **attributes) {
    const char *type = attributeValue(attributes, "type");
    if (myForeignDepth > 0 || (type != nullptr && stringToLowerCase(type) != "text/css")) {
        return;
    }
    myStyleText.clear();
    myInStyleElement = true;
}

void XHTMLReader::endStyleElement() {
    const std::string &text = myStyleText;
    const StyleSheetLibrary::Fill parsed = [&text](StyleSheetTable &table) {
        StyleSheetTableParser parser(table);
        parser.parse(text.data(), text.size(), false);
        parser.parse("", 0, true);
    };
    if (text.size() > XHTMLReaderLargestSharedSheet) {
        myCascade.addSheet(myLibrary->privateSheet(text.size(), parsed));
    } else {
        myCascade.addSheet(myLibrary->add(text, text.size(), parsed));
    }
    myInStyleElement = false;
    if (myStyleText.capacity() > XHTMLReaderLargestSharedSheet) {
        std::string().swap(myStyleText);
    }
}

// Split where a stream would split words in the C locale; a string stream
// made for each link cost more than reading the rest of its element.
static bool xhtmlReaderHasWord(const char *words, const std::string &wanted) {
    bool found = false;
    xhtmlReaderEachWord(stringToLowerCase(words).c_str(), [&](const std::string &word) {
        found = word == wanted;
        return !found;
    });
    return found;
}

// A sheet named by several documents of a book is read once.
void XHTMLReader::readLinkedStyleSheet(const char **attributes) {
    const char *rel = attributeValue(attributes, "rel");
    const char *href = attributeValue(attributes, "href");
    if (rel == nullptr || href == nullptr || !xhtmlReaderHasWord(rel, "stylesheet") ||
        xhtmlReaderHasWord(rel, "alternate")) {
        return;
    }
    const std::string path = resolveInsideBook(myDirectoryPrefix, decodePercentEscapes(href));
    if (path.empty()) {
        return;
    }
    // Named apart from any style element's text, which no control
    // character begins.
    const std::string name = "\x01" + path;
    KXSharedPtr<StyleSheetTable> sheet = myLibrary->find(name);
    if (sheet.isNull()) {
        const KXFile file(path);
        sheet = myLibrary->add(name, file.size(), [&file](StyleSheetTable &table) {
            const KXSharedPtr<KXInputStream> stream = file.openInputStream();
            if (!stream.isNull()) {
                StyleSheetTableParser parser(table);
                parser.parseStream(*stream);
            }
        });
    }
    myCascade.addSheet(sheet);
}

// The rules for the tag, then for each of its classes alone and with the
// tag, each merged over the document's sheets, then the style attribute:
// the later decides. An element with a style attribute keeps
// its entry even when nothing in it is understood.
// Bounds of what is kept of style attributes: a book whose every element
// has a style of its own is read as before, attribute by attribute.
static const std::size_t XHTMLReaderLongestKeptStyle = 256;
static const std::size_t XHTMLReaderKeptStyles = 1024;

KXSharedPtr<KXTextStyleEntry> XHTMLReader::attributeStyle(const char *style) {
    const std::size_t length = std::strlen(style);
    if (length > XHTMLReaderLongestKeptStyle) {
        return myStyleParser.parseString(style);
    }
    const std::string text(style, length);
    const auto found = myAttributeStyles.find(text);
    if (found != myAttributeStyles.end()) {
        return found->second;
    }
    KXSharedPtr<KXTextStyleEntry> entry = myStyleParser.parseString(style);
    if (myAttributeStyles.size() < XHTMLReaderKeptStyles) {
        myAttributeStyles.emplace(text, entry);
    }
    return entry;
}

KXSharedPtr<KXTextStyleEntry> XHTMLReader::elementStyle(const std::string &name,
                                                        const char **attributes) {
    KXSharedPtr<KXTextStyleEntry> merged;
    const auto mergeRules = [&](const std::string &tag, const std::string &styleClass) {
        const KXSharedPtr<KXTextStyleEntry> entry = myCascade.styleEntry(tag, styleClass);
        if (entry.isNull()) {
            return;
        }
        if (merged.isNull()) {
            merged = KXSharedPtr<KXTextStyleEntry>(new KXTextStyleEntry(*entry));
        } else {
            StyleSheetCascade::overlay(*merged, *entry);
        }
    };
    if (!myCascade.empty()) {
        mergeRules(name, "");
        // Looked up word by word as the list is read: a list of a million
        // names holds one at a time, not two keys for each.
        if (const char *classes = attributeValue(attributes, "class")) {
            xhtmlReaderEachWord(classes, [&](const std::string &word) {
                mergeRules("", word);
                mergeRules(name, word);
                return true;
            });
        }
    }
    const char *style = attributeValue(attributes, "style");
    if (style != nullptr) {
        KXSharedPtr<KXTextStyleEntry> own = attributeStyle(style);
        if (merged.isNull()) {
            return own;
        }
        StyleSheetCascade::overlay(*merged, *own);
    }
    return merged;
}

void XHTMLReader::startElementHandler(const char *tag, const char **attributes) {
    // Nothing more of the document would be kept.
    if (myBookReader.isModelFull()) {
        interrupt();
        return;
    }
    if (mySkippedDepth > 0) {
        ++mySkippedDepth;
        return;
    }
    const std::string name = localName(tag);
    if (isSkippedElement(name, attributes)) {
        ++mySkippedDepth;
        if (name == "style") {
            startStyleElement(attributes);
        }
        return;
    }
    if (name == "svg" || name == "math") {
        ++myForeignDepth;
    } else if (name == "link") {
        readLinkedStyleSheet(attributes);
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
    KXSharedPtr<KXTextStyleEntry> entry;
    if (stackSize < BookReader::MaxOpenEntries) {
        entry = elementStyle(name, attributes);
    }
    if (!entry.isNull()) {
        myBookReader.appendStyle(*entry);
        myStyleStack.push_back(entry);
    }
    myStyleCounts.push_back(static_cast<int>(myStyleStack.size() - stackSize));
}

void XHTMLReader::endElementHandler(const char *tag) {
    if (mySkippedDepth > 0) {
        if (mySkippedDepth == 1 && myInStyleElement) {
            endStyleElement();
        }
        --mySkippedDepth;
        return;
    }
    const std::string name = localName(tag);
    if ((name == "svg" || name == "math") && myForeignDepth > 0) {
        --myForeignDepth;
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
    if (myInStyleElement && mySkippedDepth == 1 && length > 0) {
        myStyleText.append(text, static_cast<std::size_t>(length));
        return;
    }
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
        for (const KindLayer &layer : myKindLayers) {
            myBookReader.appendControl(layer.kind, true);
        }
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
    // Each kind goes between the entries of the elements around its own
    // and those inside it, where it was opened.
    auto layer = myKindLayers.begin();
    bool spaceBefore = false;
    for (std::size_t i = 0;; ++i) {
        for (; layer != myKindLayers.end() && layer->depth <= i; ++layer) {
            myBookReader.appendControl(layer->kind, true);
        }
        if (i == myStyleStack.size()) {
            break;
        }
        const KXSharedPtr<KXTextStyleEntry> &entry = myStyleStack[i];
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
