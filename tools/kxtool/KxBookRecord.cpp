#include "KxBookRecord.h"

#include "FormatBookHooks.h"
#include "KXBookModelHooks.h"

namespace {

KxBookRecord &recordOf(const BookRecord &book) {
    return *reinterpret_cast<KxBookRecord *>(const_cast<BookRecord *>(&book));
}

} // namespace

BookRecord &KxBookRecord::asBookRecord() {
    return *reinterpret_cast<BookRecord *>(this);
}

void kxInstallBookRecordHooks() {
    KXBookModelHooks &model = KXBookModelHooks::installed();
    model.bookFilePath = [](const BookRecord &book) { return recordOf(book).path; };
    model.bookLanguage = [](const BookRecord &book) { return recordOf(book).language; };
    FormatBookHooks &format = FormatBookHooks::installed();
    format.bookEncoding = [](const BookRecord &book) { return recordOf(book).encoding; };
    format.setBookEncoding = [](BookRecord &book, const std::string &encoding) {
        recordOf(book).encoding = encoding;
    };
    format.setBookLanguage = [](BookRecord &book, const std::string &language) {
        recordOf(book).language = language;
    };
    format.setBookTitle = [](BookRecord &book, const std::string &title) {
        recordOf(book).title = title;
    };
    format.addBookAuthor = [](BookRecord &book, const std::string &name, const std::string &) {
        recordOf(book).authors.push_back(name);
    };
}
