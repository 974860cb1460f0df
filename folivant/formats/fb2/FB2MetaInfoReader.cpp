/*
 * Turns the parser's tag and text events into record fields through a small state machine. A start
 * tag inside title-info moves to a narrower state only from the expected parent, text goes to the
 * string chosen by the current state, and the end tag stores the value or moves back. An author
 * elsewhere in the description therefore meets the wrong state and is ignored. Authors and genres
 * are stored one at a time, as each element closes.
 */
#include "FB2MetaInfoReader.h"

#include <cstdlib>

#include "FB2GenreTable.h"
#include "FormatBookHooks.h"
#include "KXBookModelHooks.h"
#include "KXStringUtil.h"

// Authors and tags are added one by one during the pass, so a record that is read again must start
// without its old ones.
FB2MetaInfoReader::FB2MetaInfoReader(BookRecord &book) : myBook(book) {
    FormatBookHooks::clearAuthors(myBook);
    FormatBookHooks::storeTitle(myBook, std::string());
    FormatBookHooks::storeLanguage(myBook, std::string());
    FormatBookHooks::clearTags(myBook);
}

FB2MetaInfoReader::~FB2MetaInfoReader() = default;

bool FB2MetaInfoReader::readMetaInfo() {
    myReadState = OUTSIDE_TITLE_INFO;
    myFirstName.clear();
    myMiddleName.clear();
    myLastName.clear();
    return readDocumentFromFile(KXBookModelHooks::filePathOf(&myBook));
}

// Does nothing unless the current state is the expected one. A last-name met directly in
// IN_TITLE_INFO, for one, leaves the state there, and its text is dropped.
void FB2MetaInfoReader::enter(ReadState from, ReadState to) {
    if (myReadState == from) {
        myReadState = to;
    }
}

void FB2MetaInfoReader::startTagHandler(int tag, const char **attributes) {
    switch (tag) {
    case TAG_BODY:
        // FictionBook places the description before the bodies, so the rest of the file has
        // nothing more to give here.
        interrupt();
        break;
    case TAG_TITLE_INFO:
        myReadState = IN_TITLE_INFO;
        break;
    case TAG_BOOK_TITLE:
        enter(IN_TITLE_INFO, IN_BOOK_TITLE);
        break;
    case TAG_AUTHOR:
        enter(IN_TITLE_INFO, IN_AUTHOR);
        break;
    case TAG_FIRST_NAME:
        enter(IN_AUTHOR, IN_FIRST_NAME);
        break;
    case TAG_MIDDLE_NAME:
        enter(IN_AUTHOR, IN_MIDDLE_NAME);
        break;
    case TAG_LAST_NAME:
        enter(IN_AUTHOR, IN_LAST_NAME);
        break;
    case TAG_LANG:
        enter(IN_TITLE_INFO, IN_LANG);
        break;
    case TAG_GENRE:
        enter(IN_TITLE_INFO, IN_GENRE);
        break;
    case TAG_SEQUENCE:
        if (myReadState == IN_TITLE_INFO) {
            const char *name = attributeValue(attributes, "name");
            if (name != nullptr) {
                std::string series = name;
                stripWhiteSpace(series);
                const char *number = attributeValue(attributes, "number");
                // A missing or non-numeric attribute gives 0, and strtol takes only the leading
                // digits, so "3a" gives 3.
                const long index = number != nullptr ? std::strtol(number, nullptr, 10) : 0;
                FormatBookHooks::storeSeries(myBook, series, static_cast<int>(index));
            }
        }
        break;
    default:
        break;
    }
}

void FB2MetaInfoReader::characterDataHandler(const char *text, int length) {
    std::string *target = nullptr;
    switch (myReadState) {
    case IN_BOOK_TITLE:
    case IN_LANG:
    case IN_GENRE:
        target = &myBuffer;
        break;
    case IN_FIRST_NAME:
        target = &myFirstName;
        break;
    case IN_MIDDLE_NAME:
        target = &myMiddleName;
        break;
    case IN_LAST_NAME:
        target = &myLastName;
        break;
    default:
        return;
    }
    // Appends instead of assigning, because a parser may deliver the text of one element in
    // several pieces.
    target->append(text, static_cast<std::size_t>(length));
}

void FB2MetaInfoReader::endTagHandler(int tag) {
    switch (tag) {
    case TAG_TITLE_INFO:
        myReadState = OUTSIDE_TITLE_INFO;
        break;
    case TAG_BOOK_TITLE:
        if (myReadState == IN_BOOK_TITLE) {
            FormatBookHooks::storeTitle(myBook, myBuffer);
            myBuffer.clear();
            myReadState = IN_TITLE_INFO;
        }
        break;
    case TAG_LANG:
        if (myReadState == IN_LANG) {
            FormatBookHooks::storeLanguage(myBook, myBuffer);
            myBuffer.clear();
            myReadState = IN_TITLE_INFO;
        }
        break;
    case TAG_FIRST_NAME:
        enter(IN_FIRST_NAME, IN_AUTHOR);
        break;
    case TAG_MIDDLE_NAME:
        enter(IN_MIDDLE_NAME, IN_AUTHOR);
        break;
    case TAG_LAST_NAME:
        enter(IN_LAST_NAME, IN_AUTHOR);
        break;
    case TAG_AUTHOR:
        if (myReadState == IN_AUTHOR) {
            finishAuthor();
        }
        break;
    case TAG_GENRE:
        if (myReadState == IN_GENRE) {
            finishGenre();
        }
        break;
    default:
        break;
    }
}

// Joins the nonempty parts with single spaces: "A", "" and "B" give "A B", and a last name alone
// gets no leading space. An author without any part is not stored. The parts are cleared either
// way, so that the next author does not inherit them.
void FB2MetaInfoReader::finishAuthor() {
    stripWhiteSpace(myFirstName);
    stripWhiteSpace(myMiddleName);
    stripWhiteSpace(myLastName);
    std::string name = myFirstName;
    if (!name.empty() && !myMiddleName.empty()) {
        name += ' ';
    }
    name += myMiddleName;
    if (!name.empty() && !myLastName.empty()) {
        name += ' ';
    }
    name += myLastName;
    if (!name.empty()) {
        FormatBookHooks::storeAuthor(myBook, name, myLastName);
    }
    myFirstName.clear();
    myMiddleName.clear();
    myLastName.clear();
    myReadState = IN_TITLE_INFO;
}

// Trims the code first, since the table compares it exactly. One code may give several tags, and a
// code that the table does not know is stored as the tag itself.
void FB2MetaInfoReader::finishGenre() {
    stripWhiteSpace(myBuffer);
    if (!myBuffer.empty()) {
        const std::vector<std::string> &tags = FB2GenreTable::instance().tagsForGenre(myBuffer);
        if (tags.empty()) {
            FormatBookHooks::storeTag(myBook, myBuffer);
        } else {
            for (const std::string &tag : tags) {
                FormatBookHooks::storeTag(myBook, tag);
            }
        }
        myBuffer.clear();
    }
    // Reached for a blank genre too; otherwise the later children of title-info would not be
    // recognised.
    myReadState = IN_TITLE_INFO;
}
