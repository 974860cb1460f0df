#include "BookRecordUtil.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include "BooksDB.h"
#include "DeviceReadingSettings.h"
#include "KXDir.h"
#include "KXFile.h"
#include "KXInputStream.h"
#include "ReadingPassState.h"

namespace {

bool bookRecordUtilAbove(int value) {
    return static_cast<unsigned>(value) > 65500u;
}

void bookRecordUtilLoadSettings(const std::string &physicalPath) {
    BooksDB &db = BooksDB::instance();
    DeviceReadingSettingsValues &settings = DeviceReadingSettings;
    const int type = ReadingWindowHooks::ebookType();
    const bool atBookmark = ReadingWindowHooks::atBookmark();
    if (type != 1) {
        settings.perPageSize = db.readPageSize(physicalPath);
    }
    if (!atBookmark) {
        settings.zoomIndex = db.readZoomIndex(physicalPath);
    }
    if (type == 0) {
        settings.fontName = db.readFontName(physicalPath);
        settings.leftMargin = db.readLeftMargin(physicalPath);
        settings.autoHyphenation = db.readAutoHyphenation(physicalPath);
        settings.bold = db.readBold(physicalPath);
        settings.italic = db.readItalic(physicalPath);
    } else if (type == 2 && !atBookmark) {
        settings.fontName = db.readFontName(physicalPath);
    }
    int *page = ReadingWindowHooks::page();
    if (!atBookmark && page != nullptr) {
        *page = db.readPageNumber(physicalPath);
        // The place is kept in two files (the page in books.db, the
        // position in state.db): a crash between their commits leaves one
        // of them a place older. The position is the one the text opens
        // at: the page is the one it starts, and the Files row agrees
        // again.
        const int positionPage = type == 0 ? db.readPageOfPosition(physicalPath) : 0;
        if (positionPage > 0 && positionPage != *page) {
            std::printf("reading place: page %d for the position kept at page %d\n", *page,
                        positionPage);
            *page = positionPage;
            db.writePageNumber(physicalPath, positionPage);
        }
        if (bookRecordUtilAbove(*page)) {
            *page = 1;
        }
    }
    if (type == 2 && bookRecordUtilAbove(settings.perPageSize)) {
        settings.perPageSize = 2048;
    }
    if (!atBookmark && bookRecordUtilAbove(settings.zoomIndex)) {
        settings.zoomIndex = type == 0 ? 24 : (type == 1 ? 1 : 0);
    }
    std::printf("m_currentPage = %d,size = %d,zoom_index = %d,font = %s,left = %d,autohy = "
                "%d,bold = %d,italic = %d\n",
                page == nullptr ? -1 : *page, settings.perPageSize, settings.zoomIndex,
                settings.fontName.c_str(), settings.leftMargin, settings.autoHyphenation,
                settings.bold, settings.italic);
}

// The stored record when it can be trusted for the request, else null.
KXSharedPtr<BookRecord> bookRecordUtilTrusted(const std::string &path, int perPageSize,
                                              bool checkFile, bool sizeChecked) {
    if ((checkFile && !sizeChecked) || (ShelfInfoMode == 0 && perPageSize == 0)) {
        // Not trusted whatever is stored: no need to read it.
        return KXSharedPtr<BookRecord>();
    }
    KXSharedPtr<BookRecord> stored = readStoredBook(path);
    if (stored.isNull()) {
        return stored;
    }
    if (ShelfInfoMode != 0 || (isBookRecordComplete(*stored) && perPageSize != 0)) {
        return stored;
    }
    return KXSharedPtr<BookRecord>();
}

} // namespace

void closeBooksDatabase() {
    BooksDB::instance();
    BooksDB::deleteInstance();
}

void rememberFileSize(const KXFile &file) {
    BooksDB::instance().writeFileSize(file.path(), static_cast<int>(file.size()));
}

bool isFileSizeUnchanged(const KXFile &file) {
    return BooksDB::instance().readFileSize(file.path()) == static_cast<int>(file.size());
}

bool isBookRecordComplete(const BookRecord &book) {
    return !book.title().empty() && !book.encoding().empty();
}

KXSharedPtr<BookRecord> readStoredBook(const std::string &path) {
    if (path.empty()) {
        return KXSharedPtr<BookRecord>();
    }
    return BooksDB::instance().readBook(path);
}

namespace {

// A shelf's record of a changed file made without reading the book (a view
// of covers only, or a plug-in that leaves a listing to what the library
// knows) knows nothing but its path. It takes the stored title, authors,
// series and tags rather than blanking them: the book would leave its
// author's and its series' lists. Its encoding stays empty, so the book is
// described afresh when it is next opened or the library is rebuilt.
bool bookRecordUtilKeepStored(BookRecord &book) {
    if (!book.title().empty() || !book.authors().empty() || !book.seriesTitle().empty() ||
        !book.tags().empty() || !book.encoding().empty() || !book.language().empty()) {
        return false;
    }
    const KXSharedPtr<BookRecord> stored = readStoredBook(book.filePath());
    if (stored.isNull()) {
        return false;
    }
    book.setTitle(stored->title());
    for (const KXSharedPtr<AuthorRecord> &author : stored->authors()) {
        book.addAuthor(author);
    }
    book.setSeries(stored->seriesTitle(), stored->indexInSeries());
    for (const KXSharedPtr<TagRecord> &tag : stored->tags()) {
        book.addTag(tag);
    }
    return true;
}

KXSharedPtr<BookRecord>
bookRecordUtilGet(const std::string &path, bool checkFile, bool loadSettings,
                  const std::function<KXSharedPtr<BookRecord>()> &describe) {
    const KXFile physical(KXFile(path).physicalFilePath());
    if (checkFile && !physical.exists()) {
        return KXSharedPtr<BookRecord>();
    }
    // A member gone from its archive is no book any more, whatever its
    // plug-in would make of an empty stream.
    if (checkFile && path != physical.path() && !KXFile(path).exists()) {
        return KXSharedPtr<BookRecord>();
    }
    if (loadSettings && (ShelfInfoMode == 0 || ShelfInfoMode == 100)) {
        bookRecordUtilLoadSettings(physical.path());
    }
    if (ShelfInfoMode == 100) {
        return KXSharedPtr<BookRecord>();
    }
    // A record wanted for a list is judged by its own file's line spacing,
    // not by the open book's.
    const bool sizeUnchanged = !checkFile || isFileSizeUnchanged(physical);
    // The line spacing the trust test asks for: the open book's when its
    // settings were loaded; for a record wanted only for a list, its own
    // file's, read only when the test gets that far.
    auto perPageSizeOf = [&](bool sizeOk) {
        if (loadSettings) {
            return DeviceReadingSettings.perPageSize;
        }
        if (ShelfInfoMode != 0 || (checkFile && !sizeOk)) {
            return 1;
        }
        return BooksDB::instance().readPageSize(physical.path());
    };
    const int perPageSize = perPageSizeOf(sizeUnchanged);
    KXSharedPtr<BookRecord> trusted =
        bookRecordUtilTrusted(path, perPageSize, checkFile, sizeUnchanged);
    if (!trusted.isNull()) {
        return trusted;
    }
    bool sizeRemembered = false;
    if (checkFile && !sizeUnchanged) {
        if (path != physical.path()) {
            storeArchiveEntryNames(physical);
        }
        sizeRemembered =
            BooksDB::instance().writeFileSize(physical.path(), static_cast<int>(physical.size()));
    }
    if (ShelfInfoMode == 2) {
        return KXSharedPtr<BookRecord>();
    }
    KXSharedPtr<BookRecord> book = describe();
    if (book.isNull()) {
        return book;
    }
    const bool kept = ShelfInfoMode != 0 && bookRecordUtilKeepStored(*book);
    if (ShelfInfoMode == 1 && (book->authors().empty() || (DescriptionReadFailed != 0 && !kept))) {
        book->addAuthorByName("Unknown Author", "");
    }
    if (BooksDB::instance().storeBook(book)) {
        BookRecordStored = 1;
    }
    const bool nowUnchanged =
        !checkFile || sizeUnchanged || sizeRemembered || isFileSizeUnchanged(physical);
    trusted = bookRecordUtilTrusted(path, perPageSizeOf(nowUnchanged), checkFile, nowUnchanged);
    return trusted.isNull() ? book : trusted;
}

} // namespace

KXSharedPtr<BookRecord> getBookForFile(const std::string &path, bool checkFile, bool loadSettings) {
    return bookRecordUtilGet(path, checkFile, loadSettings,
                             [&path]() { return BookRecord::createForFile(path); });
}

KXSharedPtr<BookRecord> getBookForFile(const std::string &path, bool checkFile, bool loadSettings,
                                       const KXSharedPtr<BookRecord> &described) {
    return bookRecordUtilGet(path, checkFile, loadSettings, [&described]() { return described; });
}

bool getBooksForFiles(std::map<std::string, KXSharedPtr<BookRecord>> &books, bool checkFiles) {
    std::vector<KXSharedPtr<BookRecord>> stored;
    if (!BooksDB::instance().readAllBooks(stored)) {
        return false;
    }
    // A member is checked through its archive's stream, whose walk of the
    // entries lives as long as someone holds that stream: the books of one
    // archive are taken together and its stream held over them, so that an
    // archive of n books is walked once, not n times.
    std::vector<std::pair<std::string, KXSharedPtr<BookRecord>>> byArchive;
    byArchive.reserve(stored.size());
    for (const KXSharedPtr<BookRecord> &record : stored) {
        byArchive.emplace_back(KXFile(record->filePath()).physicalFilePath(), record);
    }
    std::stable_sort(
        byArchive.begin(), byArchive.end(),
        [](const std::pair<std::string, KXSharedPtr<BookRecord>> &a,
           const std::pair<std::string, KXSharedPtr<BookRecord>> &b) { return a.first < b.first; });
    KXSharedPtr<KXInputStream> heldArchive;
    std::string heldArchivePath;
    for (const auto &entry : byArchive) {
        const KXSharedPtr<BookRecord> &record = entry.second;
        const std::string &path = record->filePath();
        const KXFile physical(entry.first);
        bool describe = false;
        if (checkFiles) {
            if (!physical.exists()) {
                continue;
            }
            if (path != physical.path() && heldArchivePath != physical.path()) {
                heldArchive = physical.openInputStream();
                heldArchivePath = physical.path();
            }
            if (!isFileSizeUnchanged(physical)) {
                if (path != physical.path()) {
                    storeArchiveEntryNames(physical);
                }
                rememberFileSize(physical);
                describe = true;
            }
        }
        if (checkFiles && path != physical.path() && !KXFile(path).exists()) {
            continue;
        }
        if (!describe && isBookRecordComplete(*record)) {
            books.insert(std::make_pair(path, record));
            continue;
        }
        KXSharedPtr<BookRecord> fresh = BookRecord::createForFile(path);
        if (!fresh.isNull()) {
            BooksDB::instance().storeBook(fresh);
            books.insert(std::make_pair(path, fresh));
        }
    }
    return true;
}

bool getRecentBooks(std::vector<KXSharedPtr<BookRecord>> &books) {
    std::vector<std::string> paths;
    if (!BooksDB::instance().readRecentBookPaths(paths)) {
        return false;
    }
    for (const std::string &path : paths) {
        KXSharedPtr<BookRecord> book = getBookForFile(path, true, false);
        if (!book.isNull()) {
            books.push_back(book);
        }
    }
    return true;
}

namespace {

// Stores the names of the file's entries; true when they are stored, with
// the names in names.
bool bookRecordUtilStoreEntries(const KXFile &file, std::vector<std::string> &names) {
    KXSharedPtr<KXDir> dir = file.openDirectory(false);
    if (dir.isNull()) {
        return false;
    }
    dir->collectFiles(names, false);
    return BooksDB::instance().storeEntryNames(file.path(), names);
}

} // namespace

void storeArchiveEntryNames(const KXFile &file) {
    std::vector<std::string> names;
    bookRecordUtilStoreEntries(file, names);
}

void listArchiveEntryNames(const std::string &path, std::vector<std::string> &names) {
    names.clear();
    BooksDB &db = BooksDB::instance();
    db.readEntryNames(path, names);
    if (!names.empty()) {
        return;
    }
    std::vector<std::string> stored;
    if (!bookRecordUtilStoreEntries(KXFile(path), stored)) {
        db.readEntryNames(path, names);
        return;
    }
    // What reading them back gives, without a walk of each nested archive's
    // rows again: each name once (a name twice is no store), the empty one
    // left out.
    std::sort(stored.begin(), stored.end());
    stored.erase(std::unique(stored.begin(), stored.end()), stored.end());
    for (const std::string &name : stored) {
        if (!name.empty()) {
            names.push_back(path + ":" + name);
        }
    }
}

bool canRemoveBookFile(const std::string &path) {
    const std::string physical = KXFile(path).physicalFilePath();
    if (physical == path) {
        return KXFile(physical).canRemove();
    }
    KXSharedPtr<KXDir> dir = KXFile(physical).openDirectory(false);
    if (dir.isNull()) {
        return false;
    }
    std::vector<std::string> names;
    dir->collectFiles(names, false);
    if (names.size() != 1 || dir->itemPath(names[0]) != path) {
        return false;
    }
    return KXFile(physical).canRemove();
}

void cloneBookTag(const KXSharedPtr<BookRecord> &book, const KXSharedPtr<TagRecord> &tag,
                  const KXSharedPtr<TagRecord> &newTag, bool includeSubTags) {
    if (book->cloneTag(tag, newTag, includeSubTags)) {
        BooksDB::instance().storeBookTags(book);
    }
}

void renameBookTag(const KXSharedPtr<BookRecord> &book, const KXSharedPtr<TagRecord> &tag,
                   const KXSharedPtr<TagRecord> &newTag, bool includeSubTags) {
    if (book->renameTag(tag, newTag, includeSubTags)) {
        BooksDB::instance().storeBookTags(book);
    }
}

void addBookTag(const KXSharedPtr<BookRecord> &book, const KXSharedPtr<TagRecord> &tag) {
    if (book->addTag(tag)) {
        BooksDB::instance().storeBookTags(book);
    }
}

void removeAllBookTags(const KXSharedPtr<BookRecord> &book) {
    book->removeAllTags();
}
