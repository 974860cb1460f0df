#include "FormatBookHooks.h"

FormatBookHooks &FormatBookHooks::installed() {
    static FormatBookHooks hooks;
    return hooks;
}

std::string FormatBookHooks::encodingOf(const BookRecord *book) {
    const FormatBookHooks &hooks = installed();
    return book != nullptr && hooks.bookEncoding != nullptr ? hooks.bookEncoding(*book)
                                                            : std::string();
}

void FormatBookHooks::storeEncoding(BookRecord &book, const std::string &encoding) {
    if (installed().setBookEncoding != nullptr) {
        installed().setBookEncoding(book, encoding);
    }
}

void FormatBookHooks::storeLanguage(BookRecord &book, const std::string &language) {
    if (installed().setBookLanguage != nullptr) {
        installed().setBookLanguage(book, language);
    }
}

void FormatBookHooks::storeTitle(BookRecord &book, const std::string &title) {
    if (installed().setBookTitle != nullptr) {
        installed().setBookTitle(book, title);
    }
}

void FormatBookHooks::storeAuthor(BookRecord &book, const std::string &displayName,
                                  const std::string &sortKey) {
    if (installed().addBookAuthor != nullptr) {
        installed().addBookAuthor(book, displayName, sortKey);
    }
}
