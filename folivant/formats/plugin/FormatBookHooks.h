#ifndef FORMATBOOKHOOKS_H
#define FORMATBOOKHOOKS_H

#include <string>

class BookRecord;

// What the format plug-ins read and write of the library's book record,
// which they cannot name (its path and language come through
// KXBookModelHooks). The library installs its pointers at start-up; a
// field left empty answers the neutral value its comment gives.
struct FormatBookHooks {
    // The record's encoding. Empty: "".
    std::string (*bookEncoding)(const BookRecord &book) = nullptr;
    // Store into the record. Empty: nothing is stored.
    void (*setBookEncoding)(BookRecord &book, const std::string &encoding) = nullptr;
    void (*setBookLanguage)(BookRecord &book, const std::string &language) = nullptr;
    // For formats that carry a title and authors.
    void (*setBookTitle)(BookRecord &book, const std::string &title) = nullptr;
    void (*addBookAuthor)(BookRecord &book, const std::string &displayName,
                          const std::string &sortKey) = nullptr;

    static FormatBookHooks &installed();

    static std::string encodingOf(const BookRecord *book);
    static void storeEncoding(BookRecord &book, const std::string &encoding);
    static void storeLanguage(BookRecord &book, const std::string &language);
    static void storeTitle(BookRecord &book, const std::string &title);
    static void storeAuthor(BookRecord &book, const std::string &displayName,
                            const std::string &sortKey);
};

#endif // FORMATBOOKHOOKS_H
