/*
 * Extracts a book's cover in a single walk through the XML. The coverpage's image gives an id, the
 * binary with that id creates the image object, its text is gathered in pieces, and the binary's
 * end hands them over and stops the parse. The reference has to come before the binary in the
 * file, since binaries met earlier are not kept.
 */
#include "FB2CoverReader.h"

#include "KXBase64EncodedImage.h"
#include "KXBookModelHooks.h"

FB2CoverReader::FB2CoverReader(const BookRecord &book)
    : myFilePath(KXBookModelHooks::filePathOf(&book)) {}

FB2CoverReader::~FB2CoverReader() = default;

KXSharedPtr<KXImage> FB2CoverReader::readCoverImage() {
    myInsideCoverpage = false;
    myImageReference.clear();
    readDocumentFromFile(myFilePath);
    return KXSharedPtr<KXImage>(myImage);
}

void FB2CoverReader::startTagHandler(int tag, const char **attributes) {
    switch (tag) {
    case TAG_COVERPAGE:
        myInsideCoverpage = true;
        break;
    case TAG_IMAGE:
        if (myInsideCoverpage) {
            const char *href = xlinkHref(attributes);
            // Only a reference into the same document counts: "#cover.jpg" gives the id
            // "cover.jpg", while a bare "#" leaves the stored id as it was.
            if (href != nullptr && href[0] == '#' && href[1] != '\0') {
                myImageReference = href + 1;
            }
        }
        break;
    case TAG_BINARY: {
        const char *id = attributeValue(attributes, "id");
        const char *contentType = attributeValue(attributes, "content-type");
        if (id != nullptr && contentType != nullptr && myImageReference == id) {
            myImage = KXSharedPtr<KXBase64EncodedImage>(new KXBase64EncodedImage(contentType));
        }
        break;
    }
    default:
        break;
    }
}

void FB2CoverReader::characterDataHandler(const char *text, int length) {
    // Until the wanted binary opens, myImage is null and text is dropped; from then on the pieces
    // are kept in the order they arrive.
    if (!myImage.isNull() && length > 0) {
        myImageBuffer.emplace_back(text, static_cast<std::size_t>(length));
    }
}

void FB2CoverReader::endTagHandler(int tag) {
    switch (tag) {
    case TAG_DESCRIPTION:
        if (myImageReference.empty()) {
            interrupt();
        }
        break;
    case TAG_COVERPAGE:
        myInsideCoverpage = false;
        break;
    case TAG_BINARY:
        if (!myImage.isNull()) {
            if (myImageBuffer.empty()) {
                // Dropping the image makes the result an empty pointer instead of a picture
                // without data.
                myImage.reset();
            } else {
                myImage->addData(myImageBuffer);
                myImageBuffer.clear();
            }
            interrupt();
        }
        break;
    default:
        break;
    }
}
