/*
 * Fills a book record from the metadata block of a package. An opening tag selects a field through
 * the read state, text gathers in a buffer, and the next closing tag stores the buffer and resets
 * both. Title, tags, language and series are stored as they are met, while authors wait in two
 * lists until the parse is over. The end of the metadata block interrupts the parse, so the
 * manifest and spine behind it are not read.
 */
#include "OEBMetaInfoReader.h"

#include <cstdlib>

#include "EntityFileCollection.h"
#include "FormatBookHooks.h"
#include "KXLogger.h"
#include "KXStringUtil.h"
#include "KXUnicodeUtil.h"
#include "KXXMLNamespace.h"
#include "ReadingPassState.h"

// The old authors, title and tags go before anything is read, so they do not mix with the new
// ones; they stay cleared if the read then fails. Language and series are not reset here.
OEBMetaInfoReader::OEBMetaInfoReader(BookRecord &book) : myBook(book) {
    FormatBookHooks::clearAuthors(myBook);
    FormatBookHooks::storeTitle(myBook, std::string());
    FormatBookHooks::clearTags(myBook);
}

OEBMetaInfoReader::~OEBMetaInfoReader() = default;

bool OEBMetaInfoReader::usesNamespaces() const {
    return true;
}

const std::vector<std::string> &OEBMetaInfoReader::externalEntityFiles() const {
    return EntityFileCollection::instance().entityFiles("xhtml");
}

// Field tags are recognized by the namespace their prefix is bound to, not by the usual "dc".
// Comparing only the beginning of the URI also accepts longer ones built on the same base.
bool OEBMetaInfoReader::isDublinCorePrefix(const std::string &prefix) const {
    const NamespaceMap &map = namespaces();
    const auto it = map.find(prefix);
    return it != map.end() && (stringStartsWith(it->second, KXXMLNamespace::DublinCore) ||
                               stringStartsWith(it->second, KXXMLNamespace::DublinCoreLegacy));
}

bool OEBMetaInfoReader::hasQualifiedName(const std::string &name, const std::string &localName,
                                         const std::string &namespaceURI) const {
    // At least one character of prefix and a colon are needed. For "ab:series" the sizes are 9 and
    // 6, so prefixLength is 2, the colon is at index 2 and "ab" is looked up; plain "series" and
    // ":series" are refused here, which also keeps the subtraction below from wrapping.
    if (name.size() <= localName.size() + 1) {
        return false;
    }
    const std::size_t prefixLength = name.size() - localName.size() - 1;
    if (name[prefixLength] != ':' || !stringEndsWith(name, localName)) {
        return false;
    }
    const NamespaceMap &map = namespaces();
    const auto it = map.find(name.substr(0, prefixLength));
    return it != map.end() && it->second == namespaceURI;
}

void OEBMetaInfoReader::startElementHandler(const char *tag, const char **attributes) {
    const std::string name = stringToLowerCase(tag);
    if (name == "metadata" || name == "dc-metadata" ||
        hasQualifiedName(name, "metadata", KXXMLNamespace::OpenPackagingFormat)) {
        // The closing tag is compared with this lower-case name, prefix included.
        myMetadataTag = name;
        myInMetadata = true;
        return;
    }
    if (!myInMetadata) {
        return;
    }
    const auto prefixOf = [&name](const std::string &suffix) {
        return name.substr(0, name.size() - suffix.size());
    };
    if (stringEndsWith(name, ":title")) {
        if (isDublinCorePrefix(prefixOf(":title"))) {
            myReadState = IN_TITLE;
        }
    } else if (stringEndsWith(name, ":creator")) {
        if (isDublinCorePrefix(prefixOf(":creator"))) {
            const char *role = attributeValue(attributes, "role");
            if (role == nullptr) {
                myReadState = IN_CREATOR;
            } else if (std::string(role) == "aut") {
                myReadState = IN_AUTHOR;
            }
        }
    } else if (stringEndsWith(name, ":subject")) {
        if (isDublinCorePrefix(prefixOf(":subject"))) {
            myReadState = IN_SUBJECT;
        }
    } else if (stringEndsWith(name, ":language")) {
        if (isDublinCorePrefix(prefixOf(":language"))) {
            myReadState = IN_LANGUAGE;
        }
    } else if (name == "meta") {
        readSeriesMeta(attributes);
    }
}

void OEBMetaInfoReader::readSeriesMeta(const char **attributes) {
    const char *metaName = attributeValue(attributes, "name");
    const char *content = attributeValue(attributes, "content");
    if (metaName == nullptr || content == nullptr) {
        return;
    }
    // Series title and index come in separate meta tags, in either order. Each branch stores its
    // own half and passes back the half already in the book, or the second tag would wipe out the
    // first.
    if (hasQualifiedName(metaName, "series", KXXMLNamespace::SeriesMetadata)) {
        FormatBookHooks::storeSeries(myBook, content, FormatBookHooks::seriesIndexOf(myBook));
    } else if (hasQualifiedName(metaName, "series_index", KXXMLNamespace::SeriesMetadata)) {
        // Only the leading whole number counts: "3.5" gives 3, and text without a number gives 0.
        FormatBookHooks::storeSeries(myBook, FormatBookHooks::seriesTitleOf(myBook),
                                     static_cast<int>(std::strtol(content, nullptr, 10)));
    }
}

void OEBMetaInfoReader::characterDataHandler(const char *text, int length) {
    // The range test relies on the field states lying between IN_AUTHOR and IN_LANGUAGE in the
    // enum; a new field state has to go inside that range to have its text collected.
    if (myReadState >= IN_AUTHOR && myReadState <= IN_LANGUAGE) {
        myBuffer.append(text, static_cast<std::size_t>(length));
    }
}

void OEBMetaInfoReader::endElementHandler(const char *tag) {
    const std::string name = stringToLowerCase(tag);
    if (name == myMetadataTag) {
        interrupt();
        return;
    }
    stripWhiteSpace(myBuffer);
    // A field that is empty or only white space stores nothing, so an empty title tag does not
    // erase a title found earlier.
    if (!myBuffer.empty()) {
        switch (myReadState) {
        case IN_AUTHOR:
            addAuthorName(myAuthorList, myListedAuthors, myBuffer);
            break;
        case IN_CREATOR:
            addAuthorName(myAuthorList2, myListedAuthors2, myBuffer);
            break;
        case IN_TITLE:
            FormatBookHooks::storeTitle(myBook, myBuffer);
            break;
        case IN_SUBJECT:
            FormatBookHooks::storeTag(myBook, myBuffer);
            break;
        case IN_LANGUAGE: {
            // Only the part before a region is kept: "en-US" and "en_US" both become "en". Without
            // a separator, find returns npos and substr keeps the whole string.
            std::string language = myBuffer.substr(0, myBuffer.find('-'));
            language = language.substr(0, language.find('_'));
            if (language == "cz") {
                language = "cs";
            }
            FormatBookHooks::storeLanguage(myBook, language);
            break;
        }
        default:
            break;
        }
    }
    myBuffer.clear();
    myReadState = OUTSIDE_FIELD;
}

void OEBMetaInfoReader::addAuthorName(std::vector<std::string> &list, std::set<std::string> &listed,
                                      const std::string &name) {
    // The set rejects repeated names while the list keeps document order. The size is tested
    // first, so once the list is full the set stops growing too.
    if (list.size() < MaxAuthors && listed.insert(name).second) {
        list.push_back(name);
    }
}

bool OEBMetaInfoReader::readMetaInfo(const std::string &packagePath) {
    myReadState = OUTSIDE_FIELD;
    myInMetadata = false;
    if (!readDocumentFromFile(packagePath)) {
        KXLogger::Instance().println("epub", "Failure while reading info from " + packagePath);
        BookInfoReadError = 1;
        return false;
    }
    // The choice needs the whole metadata block, hence the wait until after the parse. Creators
    // without a role count only if none was marked "aut": with one of each, just the marked one is
    // stored.
    for (const std::string &author : myAuthorList.empty() ? myAuthorList2 : myAuthorList) {
        FormatBookHooks::storeAuthor(myBook, author, std::string());
    }
    return true;
}
