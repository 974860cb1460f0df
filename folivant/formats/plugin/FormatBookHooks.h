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
    // For formats that carry tags, series and replace what the record had.
    // Empty: the title reads "", the series "" and 0, nothing is changed.
    std::string (*bookTitle)(const BookRecord &book) = nullptr;
    // How many authors the record names. Empty: none.
    int (*bookAuthorCount)(const BookRecord &book) = nullptr;
    void (*removeAllAuthors)(BookRecord &book) = nullptr;
    void (*removeAllTags)(BookRecord &book) = nullptr;
    // fullName: tag-tree parts separated by "/"; a tag the book has is not
    // added again.
    void (*addBookTag)(BookRecord &book, const std::string &fullName) = nullptr;
    std::string (*bookSeriesTitle)(const BookRecord &book) = nullptr;
    int (*bookSeriesIndex)(const BookRecord &book) = nullptr;
    void (*setBookSeries)(BookRecord &book, const std::string &title, int index) = nullptr;

    static FormatBookHooks &installed();

    static std::string encodingOf(const BookRecord *book);
    static void storeEncoding(BookRecord &book, const std::string &encoding);
    static void storeLanguage(BookRecord &book, const std::string &language);
    static void storeTitle(BookRecord &book, const std::string &title);
    static void storeAuthor(BookRecord &book, const std::string &displayName,
                            const std::string &sortKey);
    static std::string titleOf(const BookRecord &book);
    static bool hasAuthors(const BookRecord &book);
    static void clearAuthors(BookRecord &book);
    static void clearTags(BookRecord &book);
    static void storeTag(BookRecord &book, const std::string &fullName);
    static std::string seriesTitleOf(const BookRecord &book);
    static int seriesIndexOf(const BookRecord &book);
    static void storeSeries(BookRecord &book, const std::string &title, int index);
};

#endif // FORMATBOOKHOOKS_H
