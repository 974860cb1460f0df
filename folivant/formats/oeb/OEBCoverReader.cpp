/*
 * Scans the package's guide for the first cover reference that resolves, and stops the parse
 * there. An image reference becomes the result directly. A page reference is only remembered, and
 * once the parse is over XHTMLImageFinder searches that page, with this reader passed to it to
 * supply the path prefix and receive the image.
 */
#include "OEBCoverReader.h"

#include <cstring>

#include "KXFileImage.h"
#include "PathHelpers.h"
#include "XHTMLImageFinder.h"

OEBCoverReader::OEBCoverReader() = default;

OEBCoverReader::~OEBCoverReader() = default;

KXSharedPtr<KXImage> OEBCoverReader::readCover(const std::string &packagePath) {
    myPathPrefix = archiveDirectoryPrefix(packagePath);
    myReadGuide = false;
    myImage.reset();
    myCoverXHTML.clear();
    readDocumentFromFile(packagePath);
    // From here the prefix is the directory of the cover page, not of the package, because links
    // in a page are relative to that page.
    myPathPrefix = archiveDirectoryPrefix(myCoverXHTML);
    if (!myCoverXHTML.empty()) {
        XHTMLImageFinder(*this).readDocumentFromFile(myCoverXHTML);
    }
    return myImage;
}

void OEBCoverReader::startElementHandler(const char *tag, const char **attributes) {
    if (std::strcmp(tag, "guide") == 0) {
        myReadGuide = true;
        return;
    }
    if (!myReadGuide || std::strcmp(tag, "reference") != 0) {
        return;
    }
    const char *type = attributeValue(attributes, "type");
    const char *href = attributeValue(attributes, "href");
    if (type == nullptr || href == nullptr) {
        return;
    }
    const std::string path = resolveInsideBook(myPathPrefix, decodePercentEscapes(href));
    if (std::strcmp(type, "cover") == 0) {
        // A reference that does not resolve lets the parse go on, so a later one can still supply
        // the cover.
        if (!path.empty()) {
            myCoverXHTML = path;
            interrupt();
        }
    } else if (std::strcmp(type, "other.ms-coverimage-standard") == 0) {
        if (!path.empty()) {
            myImage = KXSharedPtr<KXImage>(new KXFileImage("image/auto", path, 0, 0));
            interrupt();
        }
    }
}

void OEBCoverReader::endElementHandler(const char *tag) {
    if (std::strcmp(tag, "guide") == 0) {
        myReadGuide = false;
        interrupt();
    }
}
