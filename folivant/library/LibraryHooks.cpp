/*
 * Connects the book model and the format code to BookRecord by filling their tables of callbacks,
 * so that they can read and change a record without calling its methods directly. It must run
 * before a plug-in describes a book.
 */
#include "LibraryHooks.h"

#include "BookRecord.h"
#include "FormatBookHooks.h"
#include "KXBookModelHooks.h"

void LibraryHooks::installRecordAccess() {
    KXBookModelHooks &model = KXBookModelHooks::installed();
    // The lambda's deduced return type drops the reference, so the caller gets its own copy of the
    // string, which stays valid after the record changes or goes.
    model.bookFilePath = [](const BookRecord &book) { return book.filePath(); };
    model.bookLanguage = [](const BookRecord &book) { return book.language(); };
    // Every accessor, not just those the plain-text formats use: an empty
    // one silently drops what FB2, ePub or Mobipocket books describe.
    FormatBookHooks &format = FormatBookHooks::installed();
    format.bookEncoding = [](const BookRecord &book) { return book.encoding(); };
    // Going through the setter matters: it also raises EncodingChangedFlag.
    format.setBookEncoding = [](BookRecord &book, const std::string &encoding) {
        book.setEncoding(encoding);
    };
    format.setBookLanguage = [](BookRecord &book, const std::string &language) {
        book.setLanguage(language);
    };
    format.setBookTitle = [](BookRecord &book, const std::string &title) { book.setTitle(title); };
    format.addBookAuthor = [](BookRecord &book, const std::string &name,
                              const std::string &sortKey) { book.addAuthorByName(name, sortKey); };
    format.bookTitle = [](const BookRecord &book) { return book.title(); };
    format.bookAuthorCount = [](const BookRecord &book) {
        return static_cast<int>(book.authors().size());
    };
    format.removeAllAuthors = [](BookRecord &book) { book.removeAllAuthors(); };
    format.removeAllTags = [](BookRecord &book) { book.removeAllTags(); };
    // Whether the tag was new is not passed on; a repeated name leaves the list unchanged.
    format.addBookTag = [](BookRecord &book, const std::string &fullName) {
        book.addTagByName(fullName);
    };
    format.bookSeriesTitle = [](const BookRecord &book) { return book.seriesTitle(); };
    format.bookSeriesIndex = [](const BookRecord &book) { return book.indexInSeries(); };
    format.setBookSeries = [](BookRecord &book, const std::string &title, int index) {
        book.setSeries(title, index);
    };
}
