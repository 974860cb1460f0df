/*
 * Gathers title and author text piece by piece in buffers and moves it to the book record when an
 * element ends. Start tags choose the state, character data goes to the buffer for that state, and
 * the end handler stores and resets. Clearing the record in the constructor matters, because title
 * text is appended to what the record holds.
 */
#include "ORDescriptionReader.h"

#include "EntityFileCollection.h"
#include "FormatBookHooks.h"
#include "KXBookModelHooks.h"
#include "KXUnicodeUtil.h"

ORDescriptionReader::ORDescriptionReader(BookRecord &book) : myBook(book) {
    FormatBookHooks::clearAuthors(myBook);
    FormatBookHooks::storeTitle(myBook, std::string());
}

ORDescriptionReader::~ORDescriptionReader() = default;

bool ORDescriptionReader::readDescription() {
    myInMetadata = false;
    myReadState = NONE;
    const bool read = readDocumentFromFile(KXBookModelHooks::filePathOf(&myBook));
    // A document cut short inside the title still gives what was read.
    storeTitleText();
    return read;
}

// Two title elements holding "A" and "B" give "AB", with no separator. Clearing the buffer lets
// the call at the end of readDescription add nothing when the title has already been stored.
void ORDescriptionReader::storeTitleText() {
    if (!myTitleBuffer.empty()) {
        FormatBookHooks::storeTitle(myBook, FormatBookHooks::titleOf(myBook) + myTitleBuffer);
        myTitleBuffer.clear();
    }
}

const std::vector<std::string> &ORDescriptionReader::externalEntityFiles() const {
    return EntityFileCollection::instance().entityFiles("xhtml");
}

void ORDescriptionReader::startElementHandler(const char *tag, const char **attributes) {
    const std::string name = stringToLowerCase(tag);
    if (name == "metadata") {
        myInMetadata = true;
    } else if (myInMetadata) {
        if (name == "dc:title") {
            myReadState = TITLE;
        } else if (name == "dc:creator") {
            const char *role = attributeValue(attributes, "role");
            // A creator with no role, or with one other than exactly "aut", leaves the state as it
            // was, normally NONE, and its text is then ignored.
            if (role != nullptr && std::string(role) == "aut") {
                myReadState = AUTHOR;
            }
        }
    }
}

void ORDescriptionReader::characterDataHandler(const char *text, int length) {
    switch (myReadState) {
    case AUTHOR:
        myAuthorBuffer.append(text, static_cast<std::size_t>(length));
        break;
    case TITLE:
        // Stored once, at the title's end: a title in many pieces (entity
        // references each make one) stays linear to build.
        myTitleBuffer.append(text, static_cast<std::size_t>(length));
        break;
    case NONE:
        break;
    }
}

void ORDescriptionReader::endElementHandler(const char *tag) {
    if (stringToLowerCase(tag) == "metadata") {
        interrupt();
        return;
    }
    storeTitleText();
    if (!myAuthorBuffer.empty()) {
        FormatBookHooks::storeAuthor(myBook, myAuthorBuffer, std::string());
        myAuthorBuffer.clear();
    }
    myReadState = NONE;
}
