/*
 * Reads pages into the model with its own handling of A and IMG tags, leaving other tags to
 * HtmlBookReader. setSectionName() must come before a page is read, because the name is both the
 * page's label and the base for its references. Labels and link targets are lowercased alike,
 * which lets them match whatever case the pages use.
 */
#include "HtmlSectionReader.h"

#include "CHMFileImage.h"
#include "CHMReference.h"
#include "CHMReferenceQueue.h"
#include "HtmlHrefTagAction.h"
#include "KXUnicodeUtil.h"
#include "LinkClassification.h"
#include "PathHelpers.h"

namespace {

class HtmlSectionHrefTagAction : public HtmlHrefTagAction {
public:
    explicit HtmlSectionHrefTagAction(HtmlSectionReader &reader)
        : HtmlHrefTagAction(reader), mySection(reader) {}

    void run(const HtmlTag &tag) override {
        BookReader &book = reader.bookReader;
        if (!tag.start) {
            HtmlHrefTagAction::run(tag);
            return;
        }
        for (const HtmlAttribute &a : tag.attributes) {
            if (a.name == "NAME") {
                // An anchor's label is page and name together, so equal names on two pages stay
                // apart: "Top" in "a/b.htm" becomes "a/b.htm#top".
                book.addLinkTarget(stringToLowerCase(mySection.sectionName() + "#" + a.value));
            } else if (a.name == "HREF" && hyperlinkKind() == 0 && !a.value.empty()) {
                const int kind = classifyLink(a.value);
                if (kind != BookReader::INTERNAL_LINK_KIND) {
                    setHyperlinkKind(kind);
                    book.appendLinkControl(kind, a.value);
                    continue;
                }
                const std::size_t hash = a.value.find('#');
                // The fragment is cut off before the escapes are decoded, so an escaped "#" stays
                // part of the path: "x%23y.htm#p" gives the path "x#y.htm". Without a "#", the
                // whole value is the path.
                const std::string path =
                    stringToLowerCase(decodePercentEscapes(a.value.substr(0, hash)));
                // A bare fragment such as "#notes" points into the current page, which needs no
                // queueing.
                std::string target =
                    path.empty() ? mySection.sectionName() : mySection.queue().add(path, true);
                if (target.empty()) {
                    // A link that leaves the book leads nowhere.
                    continue;
                }
                if (hash != std::string::npos) {
                    target += a.value.substr(hash);
                }
                setHyperlinkKind(BookReader::INTERNAL_LINK_KIND);
                book.appendLinkControl(BookReader::INTERNAL_LINK_KIND, stringToLowerCase(target));
            }
        }
    }

private:
    HtmlSectionReader &mySection;
};

class HtmlSectionImageTagAction : public HtmlTagAction {
public:
    explicit HtmlSectionImageTagAction(HtmlSectionReader &reader)
        : HtmlTagAction(reader), mySection(reader) {}

    void run(const HtmlTag &tag) override {
        const std::string *src = tag.attribute("SRC");
        if (!tag.start || src == nullptr) {
            return;
        }
        // Resolved against the queue's base, which setSectionName() has moved to the current page.
        // The resulting id ties the reference in the text to the picture added below.
        const std::string id =
            stringToLowerCase(resolveCHMReference(mySection.queue().base(), *src));
        if (id.empty()) {
            return;
        }
        reader.bookReader.appendImageRef(id, 0);
        reader.bookReader.addImage(
            id, KXSharedPtr<KXImage>(new CHMFileImage(mySection.directory(), id)));
    }

private:
    HtmlSectionReader &mySection;
};

} // namespace

HtmlSectionReader::HtmlSectionReader(BookModel &model, const PlainTextFormatOptions &format,
                                     const std::string &encoding,
                                     const KXSharedPtr<CHMDirectory> &directory,
                                     CHMReferenceQueue &queue)
    : HtmlBookReader(std::string(), model, format, encoding), myDirectory(directory),
      myQueue(queue) {
    setBuildContentsFromHeaders(false);
}

HtmlSectionReader::~HtmlSectionReader() = default;

void HtmlSectionReader::setSectionName(const std::string &name) {
    mySectionName = stringToLowerCase(name);
    myQueue.setBaseFromPath(mySectionName);
}

void HtmlSectionReader::startDocumentHandler() {
    HtmlBookReader::startDocumentHandler();
    // Added before the page's content is read, so a link or contents entry naming just the page
    // leads to its beginning.
    bookReader.addLinkTarget(mySectionName);
}

void HtmlSectionReader::endDocumentHandler() {
    HtmlBookReader::endDocumentHandler();
    bookReader.insertEndOfTextParagraph();
}

KXSharedPtr<HtmlTagAction> HtmlSectionReader::createAction(const std::string &tagName) {
    if (tagName == "IMG") {
        return KXSharedPtr<HtmlTagAction>(new HtmlSectionImageTagAction(*this));
    }
    if (tagName == "A") {
        return KXSharedPtr<HtmlTagAction>(new HtmlSectionHrefTagAction(*this));
    }
    return HtmlBookReader::createAction(tagName);
}
