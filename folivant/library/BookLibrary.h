#ifndef BOOKLIBRARY_H
#define BOOKLIBRARY_H

#include <map>
#include <set>
#include <string>
#include <vector>

#include "AuthorRecord.h"
#include "BookRecord.h"
#include "KXBooleanOption.h"
#include "KXStringOption.h"
#include "TagRecord.h"

// The catalogue of all known books: the books of the book folders and the
// stored books the reader opened elsewhere, indexed by author and by tag,
// and the recent books. Edits only mark what must be rebuilt; the reading
// operations bring the library up to date first.
class BookLibrary {
public:
    static const int REBUILD_MAPS = 1;
    static const int REBUILD_BOOK_SET = 2;

    static BookLibrary &instance();
    // Drops the singleton (a test, or a fresh database).
    static void deleteInstance();

    void synchronize();
    int revision();

    const std::vector<KXSharedPtr<AuthorRecord>> &authors();
    const std::vector<KXSharedPtr<TagRecord>> &tags();
    const std::vector<KXSharedPtr<BookRecord>> &
    booksByAuthor(const KXSharedPtr<AuthorRecord> &author);
    const std::vector<KXSharedPtr<BookRecord>> &booksByTag(const KXSharedPtr<TagRecord> &tag);
    void collectSeriesTitles(const KXSharedPtr<AuthorRecord> &author,
                             std::set<std::string> &titles);
    bool hasBooks(const KXSharedPtr<TagRecord> &tag);
    bool hasSubtags(const KXSharedPtr<TagRecord> &tag);
    // 1: opened from outside the book folders; 2: its file may be deleted.
    int removalOptions(const KXSharedPtr<BookRecord> &book);

    const std::vector<KXSharedPtr<BookRecord>> &recentBooks() const { return myRecentBooks; }
    void addRecentBook(const KXSharedPtr<BookRecord> &book);

    void insertBook(const KXSharedPtr<BookRecord> &book);
    void addBook(const KXSharedPtr<BookRecord> &book);
    void updateBook(const KXSharedPtr<BookRecord> &book);
    void removeBook(const KXSharedPtr<BookRecord> &book);
    void removeTag(const KXSharedPtr<TagRecord> &tag, bool includeSubTags);
    void replaceAuthor(const KXSharedPtr<AuthorRecord> &from, const KXSharedPtr<AuthorRecord> &to);
    // A null target is refused: a tag is never cloned or renamed into
    // nothing.
    void cloneTag(const KXSharedPtr<TagRecord> &from, const KXSharedPtr<TagRecord> &to,
                  bool includeSubTags);
    void renameTag(const KXSharedPtr<TagRecord> &from, const KXSharedPtr<TagRecord> &to,
                   bool includeSubTags);

    // The whole book set, by file path.
    const std::set<KXSharedPtr<BookRecord>, BookByFileNameComparator> &books();

    KXStringOption bookPathOption;
    KXBooleanOption scanSubdirsOption;
    KXBooleanOption collectAllBooksOption;

    // Archives nested in archives that the walk opens, the outermost
    // counting 1: each level opens every level around it again, so a zip of
    // a zip a hundred deep would take the device minutes. A real card's
    // books lie far shallower.
    static const int MaxArchiveDepth = 4;

private:
    friend class LibrarySynchronizer;

    BookLibrary();
    bool optionsChanged();
    void markMaps() { myRebuildLevel |= REBUILD_MAPS; }
    void rebuildBookSet();
    void rebuildMaps();
    void collectBookFiles(std::set<std::string> &folders);
    void collectBooksFromFiles(std::set<std::string> &bookFiles);
    void saveRecentBooks();
    void editTag(const KXSharedPtr<TagRecord> &from, const KXSharedPtr<TagRecord> &to,
                 bool includeSubTags, bool clone);

    using BookSet = std::set<KXSharedPtr<BookRecord>, BookByFileNameComparator>;
    BookSet myBookSet;
    BookSet myExternalBookSet;
    std::vector<KXSharedPtr<AuthorRecord>> myAuthorList;
    std::vector<KXSharedPtr<TagRecord>> myTagList;
    std::map<KXSharedPtr<AuthorRecord>, std::vector<KXSharedPtr<BookRecord>>, AuthorComparator>
        myAuthorBooksMap;
    std::map<KXSharedPtr<TagRecord>, std::vector<KXSharedPtr<BookRecord>>, TagComparator>
        myTagBooksMap;
    std::vector<KXSharedPtr<BookRecord>> myRecentBooks;
    std::string myLastBookPath;
    bool myLastScanSubdirs = false;
    int myRebuildLevel = REBUILD_MAPS | REBUILD_BOOK_SET;
    int myCurrentRevision = 0;
};

#endif // BOOKLIBRARY_H
