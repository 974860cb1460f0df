/*
 * Resolves the picture's path and adds a reference and an image to the book under that same path,
 * splitting an open paragraph around them.
 */
#include "XHTMLTagImageAction.h"

#include "BookReader.h"
#include "KXFile.h"
#include "KXFileImage.h"
#include "PathHelpers.h"
#include "XHTMLReader.h"

XHTMLTagImageAction::XHTMLTagImageAction(const std::string &attributeName)
    : myPredicate(new KXXMLReader::FixedAttributeNamePredicate(attributeName)) {}

void XHTMLTagImageAction::onElementStart(XHTMLReader &reader, const char **attributes) {
    const char *source = reader.attributeValueByPredicate(attributes, *myPredicate);
    if (source == nullptr) {
        return;
    }
    // A picture is read only from inside the book.
    const std::string path =
        resolveInsideBook(reader.directoryPrefix(), decodePercentEscapes(source));
    // These checks come before anything is closed, so a picture that can't be found leaves the
    // current paragraph whole.
    if (path.empty() || !KXFile(path).exists()) {
        return;
    }
    BookReader &bookReader = reader.bookReader();
    const bool paragraphWasOpen = bookReader.paragraphIsOpen();
    if (paragraphWasOpen) {
        reader.closeStyledParagraph();
    }
    bookReader.appendImageRef(path, 0);
    bookReader.addImage(path, KXSharedPtr<KXImage>(new KXFileImage("image/auto", path, 0, 0)));
    // Reopened only if one was open before: a picture between blocks is not followed by an empty
    // paragraph.
    if (paragraphWasOpen) {
        reader.openStyledParagraph();
    }
}

void XHTMLTagImageAction::onElementEnd(XHTMLReader &) {}
