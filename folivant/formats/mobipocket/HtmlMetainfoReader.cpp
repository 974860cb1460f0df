/*
 * Gathers the text of the wanted Dublin Core elements in one buffer and stores it in the book
 * record at each end tag. tagHandler() raises a flag at a start tag, characterDataHandler()
 * appends while a flag is up, and the end tag trims, stores and empties the buffer for the next
 * element.
 */
#include "HtmlMetainfoReader.h"

#include "FormatBookHooks.h"
#include "KXEncodingConverter.h"
#include "KXStringUtil.h"

HtmlMetainfoReader::HtmlMetainfoReader(BookRecord &book, const std::string &encoding,
                                       unsigned readType)
    : HtmlReader(encoding), myBook(book), myReadType(readType) {}

HtmlMetainfoReader::~HtmlMetainfoReader() = default;

void HtmlMetainfoReader::startDocumentHandler() {
    myReadTitle = myReadAuthors = myReadTags = false;
}

void HtmlMetainfoReader::endDocumentHandler() {}

bool HtmlMetainfoReader::tagHandler(const HtmlTag &tag) {
    if (tag.name == "BODY") {
        return false;
    }
    if ((myReadType & TAGS) != 0 && tag.name == "DC:SUBJECT") {
        myReadTags = tag.start;
        if (!tag.start) {
            stripWhiteSpace(myBuffer);
            if (!myBuffer.empty()) {
                FormatBookHooks::storeTag(myBook, myBuffer);
            }
            myBuffer.clear();
        }
    } else if ((myReadType & TITLE) != 0 && tag.name == "DC:TITLE") {
        myReadTitle = tag.start;
        if (!tag.start && !myBuffer.empty()) {
            stripWhiteSpace(myBuffer);
            myTitle = myBuffer;
            FormatBookHooks::storeTitle(myBook, myTitle);
            myBuffer.clear();
        }
    } else if ((myReadType & AUTHORS) != 0 && tag.name == "DC:CREATOR") {
        // A creator counts when its ROLE is "aut" in any case; without a ROLE its text is not
        // gathered.
        if (tag.start) {
            const std::string *role = tag.attribute("ROLE");
            std::string upper = role != nullptr ? *role : std::string();
            for (char &c : upper) {
                if (c >= 'a' && c <= 'z') {
                    c = static_cast<char>(c - 'a' + 'A');
                }
            }
            if (upper == "AUT") {
                // Text is still here when an author starts before the last one was ended: "A" and
                // then "B" are stored together as "A, B".
                if (!myBuffer.empty()) {
                    myBuffer += ", ";
                }
                myReadAuthors = true;
            }
        } else {
            myReadAuthors = false;
            stripWhiteSpace(myBuffer);
            if (!myBuffer.empty()) {
                FormatBookHooks::storeAuthor(myBook, myBuffer, std::string());
            }
            myBuffer.clear();
        }
    }
    return true;
}

bool HtmlMetainfoReader::characterDataHandler(const char *text, std::size_t length, bool convert) {
    if (myReadTitle || myReadAuthors || myReadTags) {
        // Raw bytes go through the converter while decoded references are UTF-8 already, so the
        // buffer holds UTF-8 throughout.
        if (convert) {
            converter->convert(myBuffer, text, text + length);
        } else {
            myBuffer.append(text, length);
        }
    }
    return true;
}
