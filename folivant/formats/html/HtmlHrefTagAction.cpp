/*
 * Turns NAME into a link target and HREF into a link control that stays open until the end tag.
 * The kind of the open link is remembered so that the end tag closes the same kind, and while it
 * is set another HREF is ignored.
 */
#include "HtmlHrefTagAction.h"

#include "HtmlBookReader.h"
#include "LinkClassification.h"

void HtmlHrefTagAction::reset() {
    myHyperlinkKind = 0;
}

void HtmlHrefTagAction::run(const HtmlTag &tag) {
    BookReader &book = reader.bookReader;
    if (!tag.start) {
        if (myHyperlinkKind != 0) {
            book.appendControl(myHyperlinkKind, false);
            myHyperlinkKind = 0;
        }
        return;
    }
    for (const HtmlAttribute &attribute : tag.attributes) {
        if (attribute.name == "NAME") {
            book.addLinkTarget(attribute.value);
        } else if (attribute.name == "HREF" && myHyperlinkKind == 0) {
            std::string value = attribute.value;
            const std::string &own = reader.fileName;
            // With the file name "a.html", "a.html#n1" becomes "#n1" and is an internal link to
            // "n1". A link equal to the name is not shortened.
            if (!own.empty() && value.size() > own.size() &&
                value.compare(0, own.size(), own) == 0) {
                value.erase(0, own.size());
            }
            if (value.empty()) {
                continue;
            }
            if (value[0] == '#') {
                myHyperlinkKind = BookReader::INTERNAL_LINK_KIND;
                book.appendLinkControl(myHyperlinkKind, value.substr(1));
                continue;
            }
            const int kind = classifyLink(value);
            // A link to another file of the book leads nowhere here.
            if (kind != BookReader::INTERNAL_LINK_KIND) {
                myHyperlinkKind = kind;
                book.appendLinkControl(kind, value);
            }
        }
    }
}
