/*
 * Collects the text of a page's title and the charset named by META, and hands both to the book
 * record through FormatBookHooks. Character data is gathered only between TITLE tags, as raw bytes
 * that are converted in one go when the title ends. A declared charset replaces the converter, so
 * it affects only bytes converted after it.
 */
#include "HtmlDescriptionReader.h"

#include "FormatBookHooks.h"
#include "KXEncodingCollection.h"
#include "KXEncodingConverter.h"
#include "KXEncodingConverterInfo.h"

namespace {

bool htmlDescriptionIsBlank(char c) {
    return c == ' ' || (c >= 9 && c <= 13);
}

} // namespace

HtmlDescriptionReader::HtmlDescriptionReader(BookRecord &book, const std::string &encoding)
    : HtmlReader(encoding), myBook(book) {
    // The record gets an empty title before reading starts, and keeps it if the page yields none.
    FormatBookHooks::storeTitle(myBook, std::string());
}

HtmlDescriptionReader::~HtmlDescriptionReader() = default;

void HtmlDescriptionReader::startDocumentHandler() {
    myReadingTitle = false;
}

void HtmlDescriptionReader::endDocumentHandler() {
    if (myReadingTitle) {
        // A page that ends inside its title.
        storeTitle();
    }
}

// Moves the pending bytes through the converter to the end of myTitleText. Clearing them
// afterwards keeps a second call from adding the same text twice.
void HtmlDescriptionReader::convertTitleBytes() {
    converter->convert(myTitleText, myTitleBytes.data(), myTitleBytes.data() + myTitleBytes.size());
    converter->flush(myTitleText);
    myTitleBytes.clear();
}

// The title is converted as soon as it ends, so a page in any encoding
// gets a UTF-8 title whether or not the reading goes on to the body.
void HtmlDescriptionReader::storeTitle() {
    convertTitleBytes();
    std::string title;
    title.swap(myTitleText);
    std::size_t start = 0;
    while (start < title.size() && htmlDescriptionIsBlank(title[start])) {
        ++start;
    }
    std::size_t end = title.size();
    while (end > start && htmlDescriptionIsBlank(title[end - 1])) {
        --end;
    }
    // A title of blanks only becomes empty here, which lets tagHandler read a later TITLE.
    myTitle = title.substr(start, end - start);
    FormatBookHooks::storeTitle(myBook, myTitle);
}

bool HtmlDescriptionReader::characterDataHandler(const char *text, std::size_t length,
                                                 bool convert) {
    if (myReadingTitle) {
        if (convert) {
            myTitleBytes.append(text, length);
        } else {
            // Bytes still waiting came before this ready text, so they are converted first to keep
            // the order.
            convertTitleBytes();
            myTitleText.append(text, length);
        }
    }
    return true;
}

bool HtmlDescriptionReader::declaredCharset(const HtmlTag &tag, std::string &charset) {
    const std::string *content =
        tag.start && tag.name == "META" ? tag.attribute("CONTENT") : nullptr;
    const std::size_t at = content != nullptr ? content->find("charset=") : std::string::npos;
    if (at == std::string::npos) {
        return false;
    }
    // The 8 is the length of "charset=". From "text/html; charset=utf-8; x" the first cut leaves
    // "utf-8; x" and the next "utf-8".
    charset = content->substr(at + 8);
    charset = charset.substr(0, charset.find(';'));
    charset = charset.substr(0, charset.find(' '));
    return true;
}

bool HtmlDescriptionReader::tagHandler(const HtmlTag &tag) {
    if (tag.name == "TITLE") {
        if (myReadingTitle && !tag.start) {
            storeTitle();
        }
        // Once a non-empty title is stored, further TITLE elements are skipped.
        myReadingTitle = tag.start && myTitle.empty();
        return true;
    }
    if (tag.start && tag.name == "META") {
        std::string charset;
        if (declaredCharset(tag, charset)) {
            FormatBookHooks::storeEncoding(myBook, charset);
            // A title after the declaration is in the declared charset.
            KXSharedPtr<KXEncodingConverterInfo> info =
                KXEncodingCollection::Instance().info(charset);
            KXSharedPtr<KXEncodingConverter> declared =
                info.isNull() ? KXSharedPtr<KXEncodingConverter>() : info->createConverter();
            // For a charset without a converter the current one stays in use, though the name has
            // been stored in the record.
            if (!declared.isNull()) {
                converter = declared;
            }
        }
        return true;
    }
    return tag.name != "BODY";
}
