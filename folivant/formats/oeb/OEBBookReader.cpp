/*
 * Parses a package into a manifest map, a spine list and fallback contents lists, then hands the
 * spine documents in order to an XHTML reader working on the main text. The work is split into
 * passes: BookReadBlocks counts the spine entries done, and BookPartlyRead tells the next readBook
 * call to go on from there. The package is parsed anew in each pass, as the map and lists are
 * cleared first. Contents entries need paragraph numbers found through the model's labels, so they
 * are built only when the spine is finished.
 */
#include "OEBBookReader.h"

#include "BookModel.h"
#include "EntityFileCollection.h"
#include "KXFileImage.h"
#include "KXStringUtil.h"
#include "KXUnicodeUtil.h"
#include "KXXMLNamespace.h"
#include "NCXReader.h"
#include "PathHelpers.h"
#include "ReadingPassState.h"
#include "StyleSheetLibrary.h"
#include "XHTMLReader.h"

namespace {

const char *const OEBBookReaderCoverImageType = "other.ms-coverimage-standard";
// A pass that takes this long is reported as failed.
const long OEBBookReaderPassLimitSeconds = 600;

// With no hook installed the state is a constant 0, so the comparison in readBook sees no change.
int oebBookReaderCardDetectState() {
    const ReadingPassHooks &hooks = ReadingPassHooks::installed();
    return hooks.cardDetectState != nullptr ? hooks.cardDetectState() : 0;
}

} // namespace

OEBBookReader::OEBBookReader(BookModel &model) : myModel(model), myBookReader(model) {}

OEBBookReader::~OEBBookReader() = default;

bool OEBBookReader::usesNamespaces() const {
    return true;
}

// Keeps the prefix together with its colon, as in "opf:", so that normalizedName can cut both off
// in one step. It is cleared first, so a prefix no longer bound to the package namespace stops
// being stripped.
void OEBBookReader::onNamespacesChanged() {
    myOPFPrefix.clear();
    for (const auto &entry : namespaces()) {
        if (entry.second == KXXMLNamespace::OpenPackagingFormat) {
            myOPFPrefix = entry.first + ":";
            return;
        }
    }
}

const std::vector<std::string> &OEBBookReader::externalEntityFiles() const {
    return EntityFileCollection::instance().entityFiles("xhtml");
}

// Gives the handlers one spelling to compare: with "opf:" as the prefix, "opf:itemRef" becomes
// "itemref". Start and end tags must both pass through here, or a section would open and not
// close.
std::string OEBBookReader::normalizedName(const char *tag) const {
    std::string name = stringToLowerCase(tag);
    if (!myOPFPrefix.empty() && stringStartsWith(name, myOPFPrefix)) {
        name.erase(0, myOPFPrefix.size());
    }
    return name;
}

void OEBBookReader::startElementHandler(const char *tag, const char **attributes) {
    const std::string name = normalizedName(tag);
    if (name == "manifest") {
        myState = IN_MANIFEST;
    } else if (name == "spine") {
        const char *toc = attributeValue(attributes, "toc");
        if (toc != nullptr) {
            // The id is looked up at once, so the manifest has to come before the spine. An id not
            // listed by then gives an empty name, and buildContentsFromNCX then reports no NCX.
            myNCXTOCFileName = myIdToHref[toc];
        }
        myState = IN_SPINE;
    } else if (name == "guide") {
        myState = IN_GUIDE;
    } else if (name == "tour") {
        myState = IN_TOUR;
    } else if (myState == IN_MANIFEST && name == "item") {
        const char *id = attributeValue(attributes, "id");
        const char *href = attributeValue(attributes, "href");
        if (id != nullptr && href != nullptr) {
            myIdToHref[id] = decodePercentEscapes(href);
        }
    } else if (myState == IN_SPINE && name == "itemref") {
        const char *id = attributeValue(attributes, "idref");
        if (id != nullptr) {
            // An unknown id gets an empty entry in the map, which the test below keeps out of the
            // spine. The address stored there stays valid because std::map does not move its
            // elements when others are added.
            const std::string &href = myIdToHref[id];
            if (!href.empty()) {
                myHtmlFileNames.push_back(&href);
            }
        }
    } else if (myState == IN_GUIDE && name == "reference") {
        addGuideReference(attributes);
    } else if (myState == IN_TOUR && name == "site") {
        const char *title = attributeValue(attributes, "title");
        const char *href = attributeValue(attributes, "href");
        if (title != nullptr && href != nullptr) {
            myTourTOC.emplace_back(title, decodePercentEscapes(href));
        }
    }
}

void OEBBookReader::addGuideReference(const char **attributes) {
    const char *href = attributeValue(attributes, "href");
    if (href == nullptr) {
        return;
    }
    const char *type = attributeValue(attributes, "type");
    const char *title = attributeValue(attributes, "title");
    const std::string reference = decodePercentEscapes(href);
    if (title != nullptr) {
        myGuideTOC.emplace_back(title, reference);
    }
    // The cover goes in front of the text once, in the first pass; a
    // continuing pass would put it again behind what was read before.
    if (type != nullptr && std::string(type) == OEBBookReaderCoverImageType &&
        BookPartlyRead == 0) {
        const std::string path = resolveInsideBook(myFilePrefix, reference);
        // Only the picture is given up here; a guide entry added above stays in the list.
        if (path.empty()) {
            return;
        }
        myBookReader.useMainTextModel();
        myBookReader.appendImageRef(reference, 0);
        myBookReader.addImage(reference,
                              KXSharedPtr<KXImage>(new KXFileImage("image/auto", path, 0, 0)));
    }
}

void OEBBookReader::endElementHandler(const char *tag) {
    const std::string name = normalizedName(tag);
    if (name == "manifest" || name == "spine" || name == "guide" || name == "tour") {
        myState = OUTSIDE_SECTION;
    }
}

bool OEBBookReader::readBook(const std::string &packagePath) {
    myFilePrefix = archiveDirectoryPrefix(packagePath);
    myIdToHref.clear();
    myHtmlFileNames.clear();
    myNCXTOCFileName.clear();
    myTourTOC.clear();
    myGuideTOC.clear();
    myState = OUTSIDE_SECTION;

    // BookPartlyRead must still hold the result of the previous pass during this parse, because
    // addGuideReference tests it to decide whether to insert the cover.
    if (!readDocumentFromFile(packagePath)) {
        return false;
    }

    myBookReader.useMainTextModel();
    myBookReader.pushTextKind(0);
    XHTMLReader xhtmlReader(myBookReader);

    const bool firstPass = BookPartlyRead == 0;
    if (firstPass) {
        BookReadBlocks = 0;
        BookPartTotal = static_cast<int>(myHtmlFileNames.size());
    }
    // The index of the first document to read. If the first pass over 5 documents stopped after 2,
    // this is 2 and the loop skips indexes 0 and 1.
    const int start = BookReadBlocks;
    // A monotonic clock: the time of day would wrap at midnight.
    const long long startTime = readingPassSeconds();
    BookLoadingState = 1;
    const int cardBefore = oebBookReaderCardDetectState();

    for (std::size_t i = 0; i < myHtmlFileNames.size(); ++i) {
        if (static_cast<long>(i) < start) {
            continue;
        }
        // The separator before a continuing pass's first document was
        // put by the pass before, whose builder knew the section had text.
        if (i != 0 && static_cast<long>(i) != start) {
            myBookReader.insertEndOfSectionParagraph();
        }
        const std::string &reference = *myHtmlFileNames[i];
        const std::string path = resolveInsideBook(myFilePrefix, reference);
        if (!path.empty()) {
            xhtmlReader.readFile(path, reference);
        }
        // Counted even when the path did not resolve, so that the count stays equal to the index
        // of the next spine entry.
        ++BookReadBlocks;
        if (!myBookReader.countDocumentRead()) {
            // Nothing more would be kept: the book ends here, as read whole.
            BookReadBlocks = static_cast<int>(myHtmlFileNames.size());
            break;
        }
        if (firstPass) {
            if (SavedParagraphIndex == 0) {
                SavedParagraphIndex = 60;
            }
            // A book opened again far into it is read up to its place here:
            // a key pressed meanwhile is taken and answered, and acted on
            // once that page is up.
            if (ReadingPassHooks::installed().takeInput != nullptr) {
                ReadingPassHooks::installed().takeInput();
            }
            // The first pass goes on until more than ten paragraphs beyond the saved place are
            // closed. With the default of 60 it stops after the document that brings the count to
            // 71 or more.
            if (SavedParagraphIndex + 10 < ClosedParagraphCount) {
                break;
            }
        } else {
            if (ReadingPassHooks::installed().processEvents != nullptr) {
                ReadingPassHooks::installed().processEvents();
            }
            // This function itself sets only 1 and 0, so a 2 found here was set elsewhere while
            // the pass ran. It takes effect between documents, not inside one.
            if (BookLoadingState == 2) {
                break;
            }
        }
        // The state is compared with the one taken at the start of the pass, not with a fixed
        // value, so a change in either direction ends the loop and raises the error flag.
        if (oebBookReaderCardDetectState() != cardBefore) {
            TimerNeedFresh = 0;
            Sd_Data_Io_Error = 1;
            break;
        }
    }

    // The pass stopped part way, so the separator that the next pass omits before its first
    // document is put now. Nothing is added when no document was read or none is left.
    if (BookReadBlocks > start && BookReadBlocks < static_cast<int>(myHtmlFileNames.size())) {
        myBookReader.insertEndOfSectionParagraph();
    }
    BookLoadingState = 0;
    const long long elapsed = readingPassSeconds() - startTime;
    // Checked only after the loop, so a long pass is not cut short by it. The return comes before
    // BookPartlyRead is updated, which leaves that flag as the previous pass set it.
    if (elapsed >= OEBBookReaderPassLimitSeconds) {
        BookReadAborted = 1;
        return false;
    }
    BookPartlyRead = BookReadBlocks < BookPartTotal ? 1 : 0;
    if (BookPartlyRead == 0) {
        // No pass is to come that would read the book's sheets again.
        StyleSheetLibrary::release(myModel);
        buildContentsTable();
    }
    return true;
}

bool OEBBookReader::buildContentsFromNCX() {
    if (myNCXTOCFileName.empty()) {
        return false;
    }
    const std::string path = resolveInsideBook(myFilePrefix, myNCXTOCFileName);
    if (path.empty()) {
        return false;
    }
    NCXReader ncxReader(myBookReader);
    if (!ncxReader.readDocumentFromFile(path) || ncxReader.pointsByOrder().empty()) {
        return false;
    }
    // The number of contents entries now open, which is level + 1 after each point. Going from
    // level 0 to level 2, it rises from 1 to 2, one "..." entry stands in for the skipped level,
    // and it ends at 3. A level 0 point after that closes all three before opening its own.
    int depth = 0;
    for (const auto &entry : ncxReader.pointsByOrder()) {
        const NCXReader::NavigationPoint &point = entry.second;
        const int index = myModel.findLabel(point.target).paragraphNumber;
        for (; point.level < depth; --depth) {
            myBookReader.closeContentsEntry();
        }
        for (++depth; depth <= point.level; ++depth) {
            myBookReader.openContentsEntry(-2);
            myBookReader.appendContentsText("...", 0);
        }
        myBookReader.openContentsEntry(index);
        myBookReader.appendContentsText(point.label, 0);
    }
    for (; depth > 0; --depth) {
        myBookReader.closeContentsEntry();
    }
    return true;
}

void OEBBookReader::buildContentsTable() {
    if (buildContentsFromNCX()) {
        return;
    }
    // The guide is used only when the tour is empty; the two lists are not merged.
    const std::vector<std::pair<std::string, std::string>> &entries =
        myTourTOC.empty() ? myGuideTOC : myTourTOC;
    for (const auto &entry : entries) {
        const int index = myModel.findLabel(entry.second).paragraphNumber;
        // These lists are flat, so an entry whose target has no label in the text can be left out.
        // The NCX branch opens such entries too, since others may be nested under them.
        if (index != -1) {
            myBookReader.openContentsEntry(index);
            myBookReader.appendContentsText(entry.first, 0);
            myBookReader.closeContentsEntry();
        }
    }
}
