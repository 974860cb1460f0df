#include "LibraryHooks.h"

#include "BookRecord.h"
#include "BooksDBPalmTypeCache.h"
#include "FormatBookHooks.h"
#include "KXBookModelHooks.h"

void LibraryHooks::install() {
    KXBookModelHooks &model = KXBookModelHooks::installed();
    model.bookFilePath = [](const BookRecord &book) { return book.filePath(); };
    model.bookLanguage = [](const BookRecord &book) { return book.language(); };
    FormatBookHooks &format = FormatBookHooks::installed();
    format.bookEncoding = [](const BookRecord &book) { return book.encoding(); };
    format.setBookEncoding = [](BookRecord &book, const std::string &encoding) {
        book.setEncoding(encoding);
    };
    format.setBookLanguage = [](BookRecord &book, const std::string &language) {
        book.setLanguage(language);
    };
    format.setBookTitle = [](BookRecord &book, const std::string &title) { book.setTitle(title); };
    format.addBookAuthor = [](BookRecord &book, const std::string &name,
                              const std::string &sortKey) { book.addAuthorByName(name, sortKey); };
    PalmTypeCache::install(KXSharedPtr<PalmTypeCache>(new BooksDBPalmTypeCache()));
}
