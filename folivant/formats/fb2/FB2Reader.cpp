/*
 * Translates raw XML events into the tag codes that derived readers switch on. Start and end
 * elements go through tagCode to the matching virtual handler, while namespace changes update the
 * prefix from which xlinkHref builds its attribute name.
 */
#include "FB2Reader.h"

#include <cstring>

#include "EntityFileCollection.h"
#include "KXStringUtil.h"
#include "KXXMLNamespace.h"

FB2Reader::FB2Reader() : KXXMLReader(nullptr) {}

FB2Reader::~FB2Reader() = default;

int FB2Reader::tagCode(const char *name) {
    // The position in this list is the code, so its order must match TagCode entry for entry:
    // "section" stands at index 5, the value of TAG_SECTION. TAG_UNKNOWN bounds the loop, so a
    // code added to the enum without a name here would make the loop read past the list.
    static const char *const names[] = {
        "p",          "subtitle",   "cite",     "text-author",   "date",       "section",
        "v",          "title",      "poem",     "stanza",        "epigraph",   "annotation",
        "sub",        "sup",        "code",     "strikethrough", "strong",     "emphasis",
        "a",          "image",      "binary",   "description",   "body",       "empty-line",
        "title-info", "book-title", "author",   "lang",          "first-name", "middle-name",
        "last-name",  "coverpage",  "sequence", "genre",
    };
    for (int code = 0; code < TAG_UNKNOWN; ++code) {
        if (std::strcmp(name, names[code]) == 0) {
            return code;
        }
    }
    return TAG_UNKNOWN;
}

const char *FB2Reader::xlinkHref(const char **attributes) const {
    // Documents choose their own prefix: one bound as "l" makes this look for "l:href".
    const std::string name = myXLinkPrefix + ":href";
    return attributeValue(attributes, name.c_str());
}

void FB2Reader::startElementHandler(const char *tag, const char **attributes) {
    startTagHandler(tagCode(tag), attributes);
}

void FB2Reader::endElementHandler(const char *tag) {
    endTagHandler(tagCode(tag));
}

bool FB2Reader::usesNamespaces() const {
    return true;
}

void FB2Reader::onNamespacesChanged() {
    const NamespaceMap map = namespaces();
    for (const auto &entry : map) {
        // Only the start of the URI is compared, so a longer one also matches; the first match in
        // the map wins.
        if (stringStartsWith(entry.second, KXXMLNamespace::XLink)) {
            myXLinkPrefix = entry.first;
            return;
        }
    }
    myXLinkPrefix.clear();
}

const std::vector<std::string> &FB2Reader::externalEntityFiles() const {
    return EntityFileCollection::instance().entityFiles("fb2");
}
