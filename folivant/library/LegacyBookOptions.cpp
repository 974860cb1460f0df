/*
 * Reads and writes a book's description as separate options grouped under its file path, and turns
 * such a group into a BookRecord. The constructor binds each option to the path, after which
 * reset, assign and isComplete work on the values alone. Loading goes through the record's own
 * create, setters and add methods, so their rules on nulls and repeated tags hold here too.
 */
#include "LegacyBookOptions.h"

#include "BookRecord.h"
#include "FormatPluginRegistry.h"

namespace {

const std::string LEGACY_BOOK_OPTIONS_CATEGORY = "books";

// The pieces between commas, untrimmed, empty ones included.
std::vector<std::string> legacyBookOptionsSplit(const std::string &value) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        // A comma at the very end still yields a last empty piece: "a,,b" gives "a", "", "b", and
        // "a," gives "a", "". Empty input gives one empty piece, not none, which is why the
        // callers test for an empty list first.
        const std::size_t comma = value.find(',', start);
        if (comma == std::string::npos) {
            pieces.push_back(value.substr(start));
            return pieces;
        }
        pieces.push_back(value.substr(start, comma - start));
        start = comma + 1;
    }
}

} // namespace

LegacyBookOptions::LegacyBookOptions(const std::string &path)
    : authorDisplayNameOption(LEGACY_BOOK_OPTIONS_CATEGORY, path, "AuthorDisplayName", ""),
      authorSortKeyOption(LEGACY_BOOK_OPTIONS_CATEGORY, path, "AuthorSortKey", ""),
      titleOption(LEGACY_BOOK_OPTIONS_CATEGORY, path, "Title", ""),
      sequenceOption(LEGACY_BOOK_OPTIONS_CATEGORY, path, "Sequence", ""),
      numberInSequenceOption(LEGACY_BOOK_OPTIONS_CATEGORY, path, "Number in seq", 0, 100, 0),
      languageOption(LEGACY_BOOK_OPTIONS_CATEGORY, path, "Language", ""),
      encodingOption(LEGACY_BOOK_OPTIONS_CATEGORY, path, "Encoding", ""),
      tagListOption(LEGACY_BOOK_OPTIONS_CATEGORY, path, "TagList", "") {}

// Puts back the same values the constructor names as defaults. A new option must be added here and
// in assign as well.
void LegacyBookOptions::reset() {
    authorDisplayNameOption.setValue("");
    authorSortKeyOption.setValue("");
    titleOption.setValue("");
    sequenceOption.setValue("");
    numberInSequenceOption.setValue(0);
    languageOption.setValue("");
    encodingOption.setValue("");
    tagListOption.setValue("");
}

// Copies values only; each side stays bound to its own path, so this can carry a description from
// one path to another.
void LegacyBookOptions::assign(const LegacyBookOptions &other) {
    authorDisplayNameOption.setValue(other.authorDisplayNameOption.value());
    authorSortKeyOption.setValue(other.authorSortKeyOption.value());
    titleOption.setValue(other.titleOption.value());
    sequenceOption.setValue(other.sequenceOption.value());
    numberInSequenceOption.setValue(other.numberInSequenceOption.value());
    languageOption.setValue(other.languageOption.value());
    encodingOption.setValue(other.encodingOption.value());
    tagListOption.setValue(other.tagListOption.value());
}

// Language, series, number and tags may be empty without making the description incomplete.
bool LegacyBookOptions::isComplete() const {
    return !authorDisplayNameOption.value().empty() && !authorSortKeyOption.value().empty() &&
           !titleOption.value().empty() && !encodingOption.value().empty();
}

KXSharedPtr<BookRecord> BookRecord::loadFromLegacyOptions(const std::string &path) {
    const LegacyBookOptions options(path);
    KXSharedPtr<BookRecord> book =
        create(path, 0, options.encodingOption.value(), options.languageOption.value(),
               options.titleOption.value());
    book->setSeries(options.sequenceOption.value(), options.numberInSequenceOption.value());
    // An empty language is still replaceable by any value, so the default is accepted here even if
    // it is not a listed code.
    if (book->language().empty()) {
        book->setLanguage(FormatPluginRegistry::instance().defaultLanguageOption.value());
    }
    const std::string &tagList = options.tagListOption.value();
    if (!tagList.empty()) {
        for (const std::string &piece : legacyBookOptionsSplit(tagList)) {
            book->addTag(TagRecord::getTagByFullName(piece));
        }
    }
    const std::string &authors = options.authorDisplayNameOption.value();
    if (!authors.empty()) {
        for (const std::string &piece : legacyBookOptionsSplit(authors)) {
            book->addAuthorByName(piece, "");
        }
    }
    return book;
}
