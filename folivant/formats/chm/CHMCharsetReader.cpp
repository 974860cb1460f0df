#include "CHMCharsetReader.h"

#include "HtmlDescriptionReader.h"

// Tags and their attributes are ASCII in every encoding a page may declare.
CHMCharsetReader::CHMCharsetReader() : HtmlReader("US-ASCII") {}

CHMCharsetReader::~CHMCharsetReader() = default;

void CHMCharsetReader::startDocumentHandler() {
    myCharset.clear();
}

void CHMCharsetReader::endDocumentHandler() {}

bool CHMCharsetReader::tagHandler(const HtmlTag &tag) {
    std::string charset;
    if (HtmlDescriptionReader::declaredCharset(tag, charset)) {
        myCharset = charset;
    }
    return tag.name != "BODY";
}

bool CHMCharsetReader::characterDataHandler(const char *, std::size_t, bool) {
    return true;
}
