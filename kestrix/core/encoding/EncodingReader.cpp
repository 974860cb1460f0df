/*
 * Runs the XML parse of one table file and keeps the state the derived readers build on: the byte
 * count, whether "encoding" was met and whether the root was closed. Derived element handlers call
 * the one here first, so that this state is current when they look at the tag.
 */
#include "EncodingReader.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "KXEncodingCollection.h"
#include "KXLibrary.h"

namespace {

// Reads up to the first character that is no digit of the base; text without digits gives 0, a
// number too large for long gives -1.
long parseNumber(const char *text, int base) {
    errno = 0;
    const long value = std::strtol(text, nullptr, base);
    return errno == ERANGE ? -1 : value;
}

} // namespace

EncodingReader::EncodingReader(const std::string &encoding)
    : myFilePath(KXEncodingCollection::encodingDescriptionPath() + KXLibrary::FileNameDelimiter +
                 encoding) {}

bool EncodingReader::readTableFile() {
    myDepth = 0;
    myRootClosed = false;
    myEncodingSeen = false;
    return readDocumentFromFile(myFilePath) && myRootClosed;
}

void EncodingReader::startElementHandler(const char *tag, const char **attributes) {
    ++myDepth;
    if (std::strcmp(tag, "encoding") != 0) {
        return;
    }
    myEncodingSeen = true;
    // Set anew at each "encoding", so that one without "bytes" does not inherit the count of an
    // earlier one.
    myBytesNumber = 1;
    if (attributes[0] != nullptr && attributes[1] != nullptr &&
        std::strcmp(attributes[0], "bytes") == 0) {
        const long value = parseNumber(attributes[1], 10);
        myBytesNumber = value < INT_MIN || value > INT_MAX ? 0 : static_cast<int>(value);
    }
}

void EncodingReader::endElementHandler(const char *) {
    // The depth returns to 0 only at the root's end tag: "encoding" makes it 1, each "char" takes
    // it to 2 and back.
    if (--myDepth == 0) {
        myRootClosed = true;
    }
}

bool EncodingReader::isEncodingTag(const char *tag) {
    return std::strcmp(tag, "encoding") == 0;
}

bool EncodingReader::readCharEntry(const char *tag, const char **attributes, long &code,
                                   long &unicode) {
    // The attributes are a flat list of names and values ended by a null pointer; testing them in
    // order stops at that end.
    if (std::strcmp(tag, "char") != 0 || attributes[0] == nullptr || attributes[1] == nullptr ||
        attributes[2] == nullptr || attributes[3] == nullptr) {
        return false;
    }
    code = parseNumber(attributes[1], 16);
    unicode = parseNumber(attributes[3], 16);
    return true;
}

long EncodingReader::storableUnicode(long unicode) {
    return unicode < 0 || unicode > 0xFFFF ? 0xFFFD : unicode;
}
