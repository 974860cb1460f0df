/*
 * Resolves the src of an img against the cover reader's path prefix and stops the parse once one
 * gives a usable path.
 */
#include "XHTMLImageFinder.h"

#include <cstring>

#include "KXFileImage.h"
#include "OEBCoverReader.h"
#include "PathHelpers.h"

XHTMLImageFinder::XHTMLImageFinder(OEBCoverReader &coverReader) : myCoverReader(coverReader) {}

void XHTMLImageFinder::startElementHandler(const char *tag, const char **attributes) {
    if (std::strcmp(tag, "img") != 0) {
        return;
    }
    const char *source = attributeValue(attributes, "src");
    if (source == nullptr) {
        return;
    }
    // The source stands undecoded, as the page wrote it.
    const std::string path = resolveInsideBook(myCoverReader.pathPrefix(), source);
    // An unresolvable source is passed over without stopping, so a later img can still become the
    // cover.
    if (path.empty()) {
        return;
    }
    myCoverReader.setImage(KXSharedPtr<KXImage>(new KXFileImage("image/auto", path, 0, 0)));
    interrupt();
}
