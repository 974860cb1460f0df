/*
 * Parses the description into tables first and builds the book from them afterwards. The handlers
 * form a small state machine that records resources, spine, cover reference and navigation
 * pointers, and writes nothing to the model. readBook then emits the cover, the spine, the
 * contents tree, the footnote documents and the images in that order, since the tree needs labels
 * from text already read and the footnotes are whatever the spine left over.
 */
#include "ORBookReader.h"

#include <cstdlib>

#include "BookModel.h"
#include "FormatModelSource.h"
#include "KXFileImage.h"
#include "KXStringUtil.h"
#include "KXUnicodeUtil.h"
#include "PathHelpers.h"
#include "StyleSheetLibrary.h"
#include "XHTMLReader.h"

ORBookReader::ORBookReader(BookModel &model) : myModel(model), myBookReader(model) {}

ORBookReader::~ORBookReader() = default;

void ORBookReader::readItem(const char **attributes) {
    const char *id = attributeValue(attributes, "resid");
    const char *resource = attributeValue(attributes, "resource");
    if (id == nullptr || resource == nullptr) {
        return;
    }
    // A repeated id takes the later path. The path is stored even without a media type, so the
    // spine can still name such an item.
    myResources[id] = resource;
    const char *mediaType = attributeValue(attributes, "media-type");
    if (mediaType == nullptr) {
        return;
    }
    const std::string type = mediaType;
    if (type == "application/x-orp-bcd1+xml") {
        myHtmlFilesOrder.insert(id);
    } else if (stringStartsWith(type, "image/")) {
        myImageIDs[id] = type;
    }
}

void ORBookReader::startElementHandler(const char *tag, const char **attributes) {
    const std::string name = stringToLowerCase(tag);
    if (name == "resources") {
        myState = RESOURCES;
    } else if (name == "userset") {
        myState = USERSET;
    } else if (myState == RESOURCES && name == "item") {
        readItem(attributes);
    } else if (myState == USERSET && name == "primarynav") {
        myState = PRIMARYNAV;
    } else if (myState == USERSET && name == "spine") {
        const char *references = attributeValue(attributes, "residrefs");
        if (references != nullptr) {
            const std::string value = references;
            std::size_t start = 0;
            while (start <= value.size()) {
                // Splits the list at single spaces and skips empty pieces: "a  b" has spaces at 1
                // and 2, so the pieces are "a", an empty one with start and end both 2, and "b".
                std::size_t end = value.find(' ', start);
                if (end == std::string::npos) {
                    end = value.size();
                }
                if (end > start) {
                    // emplace leaves a known path untouched and adds an empty one for an unknown
                    // id. Map iterators survive later insertions, and an item read afterwards
                    // fills in the path through the same entry.
                    myHtmlFileIDs.push_back(
                        myResources.emplace(value.substr(start, end - start), std::string()).first);
                }
                start = end + 1;
            }
        }
    } else if (myState == USERSET && name == "cover") {
        const char *reference = attributeValue(attributes, "residrefs");
        if (reference != nullptr) {
            myCoverReference = reference;
        }
    } else if (myState == PRIMARYNAV && name == "pointer") {
        const char *target = attributeValue(attributes, "elemrefs");
        const char *level = attributeValue(attributes, "level");
        // A pointer lacking either attribute leaves the state at PRIMARYNAV, so its title is
        // ignored too. A level that is not a number becomes 0, which buildContentsTree raises to
        // 1.
        if (target != nullptr && level != nullptr) {
            myPointerTarget = target;
            myPointerLevel = static_cast<int>(std::strtol(level, nullptr, 10));
            myState = POINTER;
        }
    } else if (myState == POINTER && name == "title") {
        myState = POINTER_TITLE;
    }
}

void ORBookReader::endElementHandler(const char *tag) {
    const std::string name = stringToLowerCase(tag);
    if (name == "resources" || name == "userset") {
        myState = OUTSIDE;
    } else if (myState == PRIMARYNAV && name == "primarynav") {
        myState = USERSET;
    } else if (myState == POINTER && name == "pointer") {
        myState = PRIMARYNAV;
    } else if (myState == POINTER_TITLE && name == "title") {
        myNavigationPoints.push_back({myPointerTarget, myPointerTitle, myPointerLevel});
        myPointerTitle.clear();
        myState = POINTER;
    }
}

void ORBookReader::characterDataHandler(const char *text, int length) {
    if (myState == POINTER_TITLE) {
        myPointerTitle.append(text, static_cast<std::size_t>(length));
    }
}

bool ORBookReader::readBook() {
    const std::string path = FormatModelSource::pathOf(myModel);
    myFilePrefix = archiveDirectoryPrefix(path);
    myResources.clear();
    myCoverReference.clear();
    myHtmlFilesOrder.clear();
    myImageIDs.clear();
    myHtmlFileIDs.clear();
    myNavigationPoints.clear();
    myState = OUTSIDE;

    if (!readDocumentFromFile(path)) {
        return false;
    }

    myBookReader.useMainTextModel();
    myBookReader.pushTextKind(0);
    if (!myCoverReference.empty()) {
        myBookReader.appendImageRef(myCoverReference, 0);
    }

    for (const auto &resource : myHtmlFileIDs) {
        const std::string &id = resource->first;
        // What is still in the set after this loop is read as a footnote document, so a spine
        // document must leave it here.
        myHtmlFilesOrder.erase(id);
        XHTMLReader(myBookReader).readFile(resolveInsideBook(myFilePrefix, resource->second), id);
        // Nothing more would be kept.
        if (!myBookReader.countDocumentRead()) {
            break;
        }
    }

    // Runs after the spine so that findLabel can see its labels, and before the footnote documents
    // switch the reader to other models.
    buildContentsTree();

    for (const std::string &id : myHtmlFilesOrder) {
        myBookReader.useFootnoteModel(id);
        myBookReader.pushTextKind(0);
        XHTMLReader(myBookReader).readFile(resolveInsideBook(myFilePrefix, myResources[id]), id);
        // Each footnote document takes off the kind it put on, so that the
        // next one does not open its paragraphs with a growing stack.
        myBookReader.popTextKind();
    }
    // Every document has been read: no later one will ask for the sheets.
    StyleSheetLibrary::release(myModel);

    for (const auto &image : myImageIDs) {
        const std::string imagePath = resolveInsideBook(myFilePrefix, myResources[image.first]);
        if (!imagePath.empty()) {
            myBookReader.addImage(
                image.first, KXSharedPtr<KXImage>(new KXFileImage(image.second, imagePath, 0, 0)));
        }
    }
    return true;
}

// depth is one more than the number of open entries, and entries are closed until it is no greater
// than the new point's level. Levels 1, 2, 1 open one entry at depth 1 and one at depth 2, then
// close both before opening the third; the last loop closes that one.
void ORBookReader::buildContentsTree() {
    int depth = 1;
    for (const NavigationPoint &point : myNavigationPoints) {
        const int index = myModel.findLabel(point.target).paragraphNumber;
        if (index == -1) {
            continue;
        }
        // Levels count from 1; a lower one is taken as the top level.
        const int level = point.level < 1 ? 1 : point.level;
        for (; level < depth; --depth) {
            myBookReader.closeContentsEntry();
        }
        myBookReader.openContentsEntry(index);
        ++depth;
        myBookReader.appendContentsText(point.title, 0);
    }
    for (; depth > 1; --depth) {
        myBookReader.closeContentsEntry();
    }
}
