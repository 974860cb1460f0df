#ifndef BOOKINFODIALOG_H
#define BOOKINFODIALOG_H

#include <string>
#include <vector>

#include "AuthorRecord.h"
#include "BookRecord.h"
#include "KXSharedPtr.h"

class EncodingSetEntry;
class FormatInfoPage;
class KXDialogContent;
class KXOptionsDialog;

// The book information dialog: title, language, encoding, authors, series
// with the book's number, and tags of one book, with the format plug-in's
// own page. Accepting writes the record and saves it through the library;
// cancelling leaves the record as it was. One run: build, run dialog(),
// destroy.
class BookInfoDialog {
public:
    static const int MaxEntries = 64;

    explicit BookInfoDialog(const KXSharedPtr<BookRecord> &book);
    ~BookInfoDialog();

    BookInfoDialog(const BookInfoDialog &) = delete;
    BookInfoDialog &operator=(const BookInfoDialog &) = delete;

    // Empty when no dialog manager can make an options dialog.
    const KXSharedPtr<KXOptionsDialog> &dialog() const { return myDialog; }

    class ListEntry;
    class AuthorEntry;
    class TagEntry;
    class SeriesEntry;
    class IndexEntry;
    class ApplyAction;

private:
    friend class ListEntry;
    friend class AuthorEntry;
    friend class TagEntry;
    friend class SeriesEntry;
    friend class IndexEntry;
    friend class ApplyAction;

    void buildAuthorsTab();
    void buildTagsTab();
    void apply();

    KXSharedPtr<KXOptionsDialog> myDialog;
    KXSharedPtr<BookRecord> myBook;
    FormatInfoPage *myFormatPage = nullptr;
    EncodingSetEntry *myEncodingSetEntry = nullptr;
    SeriesEntry *mySeriesEntry = nullptr;
    IndexEntry *myIndexEntry = nullptr;
    std::vector<ListEntry *> myTagEntries;
    bool myTagsBuilt = false;
    std::vector<std::string> myAcceptedTags;
    std::vector<ListEntry *> myAuthorEntries;
    bool myAuthorsBuilt = false;
    // What the dialog does not show of a book with more than 64 authors or
    // tags; accepting keeps it.
    std::vector<KXSharedPtr<AuthorRecord>> myHiddenAuthors;
    std::vector<std::string> myHiddenTags;
};

#endif // BOOKINFODIALOG_H
