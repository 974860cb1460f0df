// kxtool library [--state-dir DIR] FOLDER...: synchronises the book library
// with the folders (their sub-folders and the zip archives in them, every
// book a format plug-in reads) as the device does at start, with the books
// database under DIR (by default the device root's), then prints
// "books: N" and one line a book, sorted by path: the path, the title, the
// authors joined by "; ", the series and the number in it, tab-separated.
// A second run over an unchanged tree changes nothing in the database.

#include <cstdio>
#include <string>
#include <vector>

#include "BookLibrary.h"
#include "BooksDB.h"
#include "DevicePaths.h"
#include "KXLibrary.h"
#include "KxCommand.h"
#include "LibraryHooks.h"

namespace {

int runLibrary(const std::vector<std::string> &args) {
    std::vector<std::string> folders;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--state-dir") {
            if (i + 1 == args.size()) {
                std::fprintf(stderr, "usage: kxtool library [--state-dir DIR] FOLDER...\n");
                return 2;
            }
            KXLibrary::UserDirectory = args[++i];
        } else {
            folders.push_back(args[i]);
        }
    }
    if (folders.empty()) {
        std::fprintf(stderr, "usage: kxtool library [--state-dir DIR] FOLDER...\n");
        return 2;
    }
    // No engine application is made here to set the engine's user folder:
    // without --state-dir it is the device's (left empty, the database's
    // paths would start at the machine's "/").
    if (KXLibrary::UserDirectory.empty()) {
        KXLibrary::UserDirectory = DevicePaths::booksDatabaseFolder();
    }
    LibraryHooks::install();
    if (!BooksDB::instance().isOpen()) {
        return kxFail("cannot open the books database in " + KXLibrary::UserDirectory);
    }
    std::string bookPath;
    for (const std::string &folder : folders) {
        bookPath += (bookPath.empty() ? "" : ":") + folder;
    }
    BookLibrary &library = BookLibrary::instance();
    library.bookPathOption.setValue(bookPath);
    library.scanSubdirsOption.setValue(true);
    library.collectAllBooksOption.setValue(true);

    const auto &books = library.books();
    std::printf("books: %zu\n", books.size());
    for (const KXSharedPtr<BookRecord> &book : books) {
        std::string authors;
        for (const KXSharedPtr<AuthorRecord> &author : book->authors()) {
            authors += (authors.empty() ? "" : "; ") + author->displayName();
        }
        // Written by length: a title may hold a NUL byte.
        const std::string line = book->filePath() + "\t" + book->title() + "\t" + authors + "\t" +
                                 book->seriesTitle() + "\t" +
                                 std::to_string(book->indexInSeries()) + "\n";
        std::fwrite(line.data(), 1, line.size(), stdout);
    }
    BookLibrary::deleteInstance();
    BooksDB::deleteInstance();
    return kxFlushOutput();
}

KxCommand libraryCommand("library", "[--state-dir DIR] FOLDER...",
                         "the books of the folders, as the library finds them", runLibrary);

} // namespace
