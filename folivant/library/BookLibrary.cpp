/*
 * Keeps the set of books, the author and tag indexes derived from it, and the list of recent
 * books. Changes to books are written to the books database and mark the indexes as stale; the
 * getters call synchronize first, which hands the pending rebuild to a LibrarySynchronizer. The
 * book set has to be rebuilt before the maps, because the maps are filled from it. A rebuild of
 * the set walks folders and archives into a sorted set of paths, matches these with the stored
 * records and describes the files that have none.
 */
#include "BookLibrary.h"

#include <algorithm>
#include <deque>
#include <functional>

#include "BookRecordUtil.h"
#include "BooksDB.h"
#include "DBFunctionRunnable.h"
#include "FormatPluginRegistry.h"
#include "KXDialogManager.h"
#include "KXDir.h"
#include "KXFSManager.h"
#include "KXFile.h"
#include "KXInputStream.h"
#include "LibrarySynchronizer.h"

namespace {

const std::string BOOK_LIBRARY_CATEGORY = "options";
const std::string BOOK_LIBRARY_GROUP = "Options";
const std::size_t BOOK_LIBRARY_RECENT_COUNT = 10;

// A local static is built at its first use, and instance and deleteInstance reach the same pointer
// through it.
KXSharedPtr<BookLibrary> &bookLibraryInstancePointer() {
    static KXSharedPtr<BookLibrary> library;
    return library;
}

} // namespace

BookLibrary &BookLibrary::instance() {
    KXSharedPtr<BookLibrary> &pointer = bookLibraryInstancePointer();
    if (pointer.isNull()) {
        pointer = KXSharedPtr<BookLibrary>(new BookLibrary());
        // Loaded after the pointer is set, so that code reached from here which asks for the
        // instance gets this object and does not build a second one.
        getRecentBooks(pointer->myRecentBooks);
    }
    return *pointer;
}

// The next call of instance builds a new library and reads the recent books again.
void BookLibrary::deleteInstance() {
    bookLibraryInstancePointer().reset();
}

BookLibrary::BookLibrary()
    : bookPathOption(BOOK_LIBRARY_CATEGORY, BOOK_LIBRARY_GROUP, "BookPath", ""),
      scanSubdirsOption(BOOK_LIBRARY_CATEGORY, BOOK_LIBRARY_GROUP, "ScanSubdirs", false),
      collectAllBooksOption(BOOK_LIBRARY_CATEGORY, BOOK_LIBRARY_GROUP, "CollectAllBooks", false) {}

// Compares the options with the values seen last and stores the new ones, so a change is reported
// as true only once. What lasts is the rebuild level set here, which stays until synchronize
// clears it.
bool BookLibrary::optionsChanged() {
    const std::string &path = bookPathOption.value();
    const bool scan = scanSubdirsOption.value();
    if (path == myLastBookPath && scan == myLastScanSubdirs) {
        return false;
    }
    myLastBookPath = path;
    myLastScanSubdirs = scan;
    myRebuildLevel = REBUILD_MAPS | REBUILD_BOOK_SET;
    return true;
}

void BookLibrary::synchronize() {
    optionsChanged();
    if (myRebuildLevel == 0) {
        return;
    }
    LibrarySynchronizer synchronizer(myRebuildLevel);
    // Cleared before the run, so that a getter reached during the rebuild returns at the test
    // above instead of starting another, unless something was marked anew.
    myRebuildLevel = 0;
    KXDialogManager::Instance().wait("loadingBookList", synchronizer);
    ++myCurrentRevision;
}

// Tells which revision the lists will have once a getter is called, without rebuilding anything.
// At revision 4 with maps marked it answers 5, and after synchronize has counted up it still
// answers 5, so a caller that compares numbers sees one change, not two.
int BookLibrary::revision() {
    if (myRebuildLevel != 0 || optionsChanged()) {
        return myCurrentRevision + 1;
    }
    return myCurrentRevision;
}

const std::vector<KXSharedPtr<AuthorRecord>> &BookLibrary::authors() {
    synchronize();
    return myAuthorList;
}

const std::vector<KXSharedPtr<TagRecord>> &BookLibrary::tags() {
    synchronize();
    return myTagList;
}

const std::vector<KXSharedPtr<BookRecord>> &
BookLibrary::booksByAuthor(const KXSharedPtr<AuthorRecord> &author) {
    synchronize();
    // An author the map lacks gets an empty list here, so there is something to refer to. The
    // reference lasts only until rebuildMaps clears the map.
    return myAuthorBooksMap[author];
}

const std::vector<KXSharedPtr<BookRecord>> &
BookLibrary::booksByTag(const KXSharedPtr<TagRecord> &tag) {
    synchronize();
    return myTagBooksMap[tag];
}

const std::set<KXSharedPtr<BookRecord>, BookByFileNameComparator> &BookLibrary::books() {
    synchronize();
    return myBookSet;
}

// Adds to the titles without clearing them, so calls for several authors can gather into one set.
// Books without a series are passed over.
void BookLibrary::collectSeriesTitles(const KXSharedPtr<AuthorRecord> &author,
                                      std::set<std::string> &titles) {
    for (const KXSharedPtr<BookRecord> &book : booksByAuthor(author)) {
        if (!book->seriesTitle().empty()) {
            titles.insert(book->seriesTitle());
        }
    }
}

// Uses find, not the index operator, so that asking about an unknown tag adds no entry to the map.
bool BookLibrary::hasBooks(const KXSharedPtr<TagRecord> &tag) {
    synchronize();
    auto found = myTagBooksMap.find(tag);
    return found != myTagBooksMap.end() && !found->second.empty();
}

// The binary search needs the tag list sorted by TagComparator. Only the first tag after the given
// one is tested, which is enough as long as that order puts a tag's descendants straight after it.
// The tag must not be null, since it is dereferenced.
bool BookLibrary::hasSubtags(const KXSharedPtr<TagRecord> &tag) {
    const std::vector<KXSharedPtr<TagRecord>> &list = tags();
    auto after = std::upper_bound(list.begin(), list.end(), tag, TagComparator());
    return after != list.end() && tag->isAncestorOf(*after);
}

// A mask: 1 for a book the last rebuild kept from the book list though the scan did not find its
// file, 2 when the file itself can be removed, 3 for both and 0 for neither.
int BookLibrary::removalOptions(const KXSharedPtr<BookRecord> &book) {
    synchronize();
    int mask = myExternalBookSet.count(book) != 0 ? 1 : 0;
    if (canRemoveBookFile(book->filePath())) {
        mask |= 2;
    }
    return mask;
}

void BookLibrary::saveRecentBooks() {
    BooksDB::instance().storeRecentBooks(myRecentBooks);
}

// Puts the book in front and saves the list. Books are matched by path, so two records of one file
// count as one: with A, B, C in the list, adding C gives C, A, B.
void BookLibrary::addRecentBook(const KXSharedPtr<BookRecord> &book) {
    if (book.isNull()) {
        return;
    }
    auto found = std::find_if(myRecentBooks.begin(), myRecentBooks.end(),
                              [&](const KXSharedPtr<BookRecord> &recent) {
                                  return recent->filePath() == book->filePath();
                              });
    // In an empty list begin equals end, so the second test is needed to keep the very first book
    // from being taken for one already in front. A book that is in front costs no database write.
    if (found == myRecentBooks.begin() && found != myRecentBooks.end()) {
        return;
    }
    if (found != myRecentBooks.end()) {
        myRecentBooks.erase(found);
    }
    myRecentBooks.insert(myRecentBooks.begin(), book);
    // The oldest entry drops off: an eleventh book cuts the list back to ten.
    if (myRecentBooks.size() > BOOK_LIBRARY_RECENT_COUNT) {
        myRecentBooks.resize(BOOK_LIBRARY_RECENT_COUNT);
    }
    saveRecentBooks();
}

// A null record is ignored, so a caller may pass on a lookup that gave nothing.
void BookLibrary::insertBook(const KXSharedPtr<BookRecord> &book) {
    if (!book.isNull()) {
        myBookSet.insert(book);
    }
}

// The book goes into the set directly, so only the maps need rebuilding and the folders are not
// scanned for it.
void BookLibrary::addBook(const KXSharedPtr<BookRecord> &book) {
    if (book.isNull()) {
        return;
    }
    BooksDB::instance().storeBook(book);
    insertBook(book);
    markMaps();
}

void BookLibrary::updateBook(const KXSharedPtr<BookRecord> &book) {
    BooksDB::instance().storeBook(book);
    markMaps();
}

void BookLibrary::removeBook(const KXSharedPtr<BookRecord> &book) {
    if (book.isNull()) {
        return;
    }
    if (myBookSet.erase(book) != 0) {
        markMaps();
    }
    // Done even if the book was not in the set, so its place in the stored book list goes too.
    BooksDB::instance().removeFromBookList(*book);
    const std::size_t before = myRecentBooks.size();
    myRecentBooks.erase(std::remove_if(myRecentBooks.begin(), myRecentBooks.end(),
                                       [&](const KXSharedPtr<BookRecord> &recent) {
                                           return recent->filePath() == book->filePath();
                                       }),
                        myRecentBooks.end());
    // The size shows whether an entry was removed; without a change the stored list is not
    // written.
    if (myRecentBooks.size() != before) {
        saveRecentBooks();
    }
}

void BookLibrary::removeTag(const KXSharedPtr<TagRecord> &tag, bool includeSubTags) {
    for (const KXSharedPtr<BookRecord> &book : myBookSet) {
        // Only the books whose call returns true have their tags written.
        if (book->removeTag(tag, includeSubTags)) {
            BooksDB::instance().storeBookTags(book);
        }
    }
    markMaps();
}

void BookLibrary::replaceAuthor(const KXSharedPtr<AuthorRecord> &from,
                                const KXSharedPtr<AuthorRecord> &to) {
    // Authors are interned, so equal pointers mean the same author and there is nothing to
    // replace.
    if (from == to) {
        return;
    }
    for (const KXSharedPtr<BookRecord> &book : myBookSet) {
        if (book->replaceAuthor(from, to)) {
            BooksDB::instance().storeBookAuthors(book);
        }
    }
    markMaps();
}

// The common body of cloneTag and renameTag; the last flag picks the call made for each book. It
// synchronizes before the loop, so the edit goes over the books of an up-to-date set, and marks
// the maps afterwards so that the next getter shows the new tags.
void BookLibrary::editTag(const KXSharedPtr<TagRecord> &from, const KXSharedPtr<TagRecord> &to,
                          bool includeSubTags, bool clone) {
    if (from != to && !to.isNull()) {
        synchronize();
        for (const KXSharedPtr<BookRecord> &book : myBookSet) {
            if (clone) {
                cloneBookTag(book, from, to, includeSubTags);
            } else {
                renameBookTag(book, from, to, includeSubTags);
            }
        }
    }
    markMaps();
}

void BookLibrary::cloneTag(const KXSharedPtr<TagRecord> &from, const KXSharedPtr<TagRecord> &to,
                           bool includeSubTags) {
    editTag(from, to, includeSubTags, true);
}

void BookLibrary::renameTag(const KXSharedPtr<TagRecord> &from, const KXSharedPtr<TagRecord> &to,
                            bool includeSubTags) {
    editTag(from, to, includeSubTags, false);
}

// Fills the set with folders, not with files. The option's path is split at colons, so "/a:/b"
// queues "/a" and "/b", and a trailing colon adds nothing. With subfolders wanted, each folder's
// own ones join the end of the queue, so the walk goes level by level.
void BookLibrary::collectBookFiles(std::set<std::string> &folders) {
    std::deque<std::string> queue;
    std::size_t start = 0;
    for (;;) {
        const std::size_t colon = myLastBookPath.find(':', start);
        if (colon == std::string::npos) {
            if (start < myLastBookPath.size()) {
                queue.push_back(myLastBookPath.substr(start));
            }
            break;
        }
        queue.push_back(myLastBookPath.substr(start, colon - start));
        start = colon + 1;
    }
    std::set<std::string> visited;
    while (!queue.empty()) {
        const std::string path = queue.front();
        queue.pop_front();
        const std::string resolved = KXFile(path).resolvedPath();
        // Folders are told apart by resolved path: two paths to one place are listed once, and a
        // link back to a parent cannot keep the loop running.
        if (!visited.insert(resolved).second) {
            continue;
        }
        if (myLastScanSubdirs) {
            KXSharedPtr<KXDir> dir = KXFile(path).openDirectory(false);
            if (!dir.isNull()) {
                std::vector<std::string> names;
                dir->collectSubDirs(names, true);
                for (const std::string &name : names) {
                    queue.push_back(dir->itemPath(name));
                }
            }
        }
        // The path goes in as it was reached, not resolved, so the paths built from it match the
        // folder named in the options.
        folders.insert(path);
    }
}

namespace {

// How many archives an archive's path names, itself included.
int bookLibraryArchiveDepth(const std::string &path) {
    // Cuts the path at the delimiter found and counts the cut, until none is left: a path without
    // a delimiter has depth 1, one that takes two cuts has depth 3.
    const KXFSManager &manager = KXFSManager::Instance();
    int depth = 1;
    std::string container = path;
    for (int delimiter = manager.findArchiveFileNameDelimiter(container); delimiter != -1;
         delimiter = manager.findArchiveFileNameDelimiter(container)) {
        container.erase(static_cast<std::size_t>(delimiter));
        ++depth;
    }
    return depth;
}

// New books are described, then written, this many at a time.
const std::size_t BOOK_LIBRARY_WRITE_BATCH = 100;
// Archives are walked this many in one transaction.
const std::size_t BOOK_LIBRARY_WALK_BATCH = 100;

// Runs `work` in one transaction of the books database; without a database,
// or when another writer holds it, runs it all the same, each write then
// standing on its own.
void bookLibraryInTransaction(const std::function<bool()> &work) {
    // Tells a transaction that never began from one that ran the work and then failed. Only the
    // first case leads to a plain run, so the work is not done twice.
    bool ran = false;
    DBFunctionRunnable runnable([&]() {
        ran = true;
        return work();
    });
    BooksDB &db = BooksDB::instance();
    if (!db.isOpen() || !db.runInTransaction(runnable)) {
        if (!ran) {
            work();
        }
    }
}

} // namespace

// The folder set is also the list of work still to do: walking a folder may add archives to it,
// and the loop takes the first path until none is left. Files a plug-in takes end up in bookFiles.
void BookLibrary::collectBooksFromFiles(std::set<std::string> &bookFiles) {
    std::set<std::string> folders;
    collectBookFiles(folders);
    const bool strict = !collectAllBooksOption.value();
    const FormatPluginRegistry &registry = FormatPluginRegistry::instance();
    // The stream of the archive on the card whose members are walked: held,
    // its walk is made once for all of them, not once for each nested
    // archive it holds (the folders are sorted, so an archive's nested ones
    // follow it).
    KXSharedPtr<KXInputStream> heldArchive;
    std::string heldArchivePath;
    // The archives on the card whose size was checked: a zip of thousands
    // of zips is one file whose size is looked up once, not once for each
    // archive it holds.
    std::set<std::string> checkedArchives;
    auto walkFolder = [&](const std::string &folder) {
        const KXFile folderFile(folder);
        const bool isArchive = folderFile.extension() == "zip";
        if (isArchive && folderFile.physicalFilePath() != heldArchivePath) {
            heldArchivePath = folderFile.physicalFilePath();
            heldArchive = KXFile(heldArchivePath).openInputStream();
        }
        KXSharedPtr<KXDir> dir = folderFile.openDirectory(false);
        if (dir.isNull()) {
            return;
        }
        std::vector<std::string> paths;
        // An archive at the greatest depth still has its books listed, but the zips in it are not
        // followed.
        const bool nestsFurther = !isArchive || bookLibraryArchiveDepth(folder) < MaxArchiveDepth;
        if (isArchive) {
            const KXFile physical(folderFile.physicalFilePath());
            // The insert succeeds only on the first visit to this physical file, and the test
            // after it is skipped on later ones. The entry names have to be stored before the
            // listing below asks for them.
            if (checkedArchives.insert(physical.path()).second && !isFileSizeUnchanged(physical)) {
                storeArchiveEntryNames(physical);
                rememberFileSize(physical);
            }
            listArchiveEntryNames(folder, paths);
        } else {
            std::vector<std::string> names;
            dir->collectFiles(names, true);
            for (const std::string &name : names) {
                paths.push_back(dir->itemPath(name));
            }
        }
        for (const std::string &path : paths) {
            const KXFile file(path);
            // The plug-ins are asked first, so a zip that one of them accepts is a book and is not
            // walked. Any other zip is followed from a plain folder, but from within an archive
            // only if subfolders are scanned and the depth allows it.
            if (!registry.plugin(file, strict).isNull()) {
                bookFiles.insert(path);
            } else if (file.extension() == "zip" && (!isArchive || myLastScanSubdirs) &&
                       nestsFurther) {
                folders.insert(path);
            }
        }
    };
    while (!folders.empty()) {
        // An archive's entry list is read from the database, and stored
        // there the first time: the archives that follow one another are
        // walked a batch in one transaction, so that a zip of thousands of
        // zips costs one commit a batch, not one for each of them, while
        // the database stays writable for anyone else between two batches.
        // A folder on the card writes nothing and is walked on its own.
        if (KXFile(*folders.begin()).extension() != "zip") {
            // Copied before the erase, which destroys the string in the set, and erased before the
            // walk, which may add to the set.
            const std::string folder = *folders.begin();
            folders.erase(folders.begin());
            walkFolder(folder);
            continue;
        }
        bookLibraryInTransaction([&]() {
            // The front of the set is looked at anew each turn, because the walk may have added
            // nested archives. The batch ends after 100 archives, at an empty set or at the first
            // path that is not a zip.
            for (std::size_t walked = 0; walked < BOOK_LIBRARY_WALK_BATCH && !folders.empty() &&
                                         KXFile(*folders.begin()).extension() == "zip";
                 ++walked) {
                const std::string folder = *folders.begin();
                folders.erase(folders.begin());
                walkFolder(folder);
            }
            return true;
        });
    }
}

// Splits books three ways. With records stored for a, b and c and a scan that finds b and d, the
// record of b is kept, d is described and stored, and a and c stay only if the book list holds
// them, as external books.
void BookLibrary::rebuildBookSet() {
    myBookSet.clear();
    myExternalBookSet.clear();
    // A first scan of a full card describes thousands of books: only the
    // writes run in transactions, short ones (a batch of books each, one
    // sync to the card a batch, not one a book), so that the books
    // database stays writable for anyone else while the plug-ins read.
    std::map<std::string, KXSharedPtr<BookRecord>> stored;
    bookLibraryInTransaction([&stored]() {
        getBooksForFiles(stored, true);
        return true;
    });
    std::set<std::string> bookFiles;
    collectBooksFromFiles(bookFiles);
    std::vector<std::string> fresh;
    for (const std::string &path : bookFiles) {
        auto found = stored.find(path);
        if (found != stored.end()) {
            insertBook(found->second);
            // Taken out, so that what is left at the end is just the records whose files the scan
            // did not meet.
            stored.erase(found);
        } else {
            fresh.push_back(path);
        }
    }
    // As in the walk: the archive on the card that the books come from is
    // held while they are described, so that it is walked once for them all.
    KXSharedPtr<KXInputStream> heldArchive;
    std::string heldArchivePath;
    // With 250 new files the batches cover 0 to 99, 100 to 199 and 200 to 249. Each batch is
    // described in full before its transaction starts.
    for (std::size_t first = 0; first < fresh.size(); first += BOOK_LIBRARY_WRITE_BATCH) {
        const std::size_t last = std::min(fresh.size(), first + BOOK_LIBRARY_WRITE_BATCH);
        std::vector<KXSharedPtr<BookRecord>> described;
        for (std::size_t i = first; i < last; ++i) {
            const std::string physical = KXFile(fresh[i]).physicalFilePath();
            // A path that equals its physical path is a plain file and needs no archive held open.
            if (physical != fresh[i] && physical != heldArchivePath) {
                heldArchivePath = physical;
                heldArchive = KXFile(physical).openInputStream();
            }
            described.push_back(BookRecord::createForFile(fresh[i]));
        }
        bookLibraryInTransaction([&]() {
            for (std::size_t i = first; i < last; ++i) {
                // The described list starts from 0 in every batch while i counts through all new
                // files: file 130, in the batch from 100, is at 30.
                insertBook(getBookForFile(fresh[i], true, false, described[i - first]));
            }
            return true;
        });
    }
    for (const auto &entry : stored) {
        if (BooksDB::instance().isInBookList(*entry.second)) {
            myBookSet.insert(entry.second);
            myExternalBookSet.insert(entry.second);
        }
    }
}

// Builds both indexes from the book set alone. A book with several authors or tags is listed under
// each, and one with none goes under the null key, so it can still be reached.
void BookLibrary::rebuildMaps() {
    myAuthorList.clear();
    myAuthorBooksMap.clear();
    myTagList.clear();
    myTagBooksMap.clear();
    for (const KXSharedPtr<BookRecord> &book : myBookSet) {
        if (book->authors().empty()) {
            myAuthorBooksMap[KXSharedPtr<AuthorRecord>()].push_back(book);
        }
        for (const KXSharedPtr<AuthorRecord> &author : book->authors()) {
            myAuthorBooksMap[author].push_back(book);
        }
        if (book->tags().empty()) {
            myTagBooksMap[KXSharedPtr<TagRecord>()].push_back(book);
        }
        for (const KXSharedPtr<TagRecord> &tag : book->tags()) {
            myTagBooksMap[tag].push_back(book);
        }
    }
    for (auto &entry : myAuthorBooksMap) {
        myAuthorList.push_back(entry.first);
        // A stable sort leaves books that the comparator ranks equal in the order of the book set.
        std::stable_sort(entry.second.begin(), entry.second.end(), BookBySeriesComparator());
    }
    for (auto &entry : myTagBooksMap) {
        // The tag list takes the order in which the map gives its keys; the search in hasSubtags
        // depends on it.
        myTagList.push_back(entry.first);
        std::stable_sort(entry.second.begin(), entry.second.end(), BookBySeriesComparator());
    }
}
