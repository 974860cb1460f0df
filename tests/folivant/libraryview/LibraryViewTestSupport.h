#ifndef LIBRARYVIEWTESTSUPPORT_H
#define LIBRARYVIEWTESTSUPPORT_H

#include <map>
#include <string>
#include <vector>

#include "BookLibrary.h"
#include "BooksDBTestScope.h"
#include "KXNullPaintContext.h"

// A paint context with a 26-pixel line (so a unit of 18), ten pixels a
// byte, five-pixel spaces and a page of a given height; it records the
// strings drawn with their position and font size.
class LibraryViewTestContext : public KXNullPaintContext {
public:
    struct Drawn {
        int x;
        int y;
        std::string text;
        int fontSize;
    };

    explicit LibraryViewTestContext(int pageHeight = 800) : myPageHeight(pageHeight) {}

    void setFont(const std::string &, int size, bool, bool) override { myFontSize = size; }
    int height() const override { return myPageHeight; }
    int width() const override { return 600; }
    int stringWidth(const char *, int length, bool) const override { return 10 * length; }
    int spaceWidth() const override { return 5; }
    int stringHeight() const override { return 26; }
    void drawString(int x, int y, const char *text, int length, bool) override {
        drawn.push_back(
            Drawn{x, y, std::string(text, static_cast<std::size_t>(length)), myFontSize});
    }

    std::vector<Drawn> drawn;

private:
    int myPageHeight;
    int myFontSize = 0;
};

// A library of small text books in a fresh user folder. Each book is named
// by its title; its authors, series and tags are set through the library,
// as the book information dialog would.
class LibraryViewTestLibrary {
public:
    struct Book {
        std::string title;
        std::vector<std::string> authors;
        std::string series;
        int index;
        std::vector<std::string> tags;
    };

    LibraryViewTestLibrary() { BookLibrary::deleteInstance(); }
    ~LibraryViewTestLibrary() { BookLibrary::deleteInstance(); }

    // Adds the books' files and describes them; books already there are
    // described anew.
    void describe(const std::vector<Book> &books) {
        for (const Book &book : books) {
            BooksDBTestScope::writeFile(folder() + "/" + book.title + ".txt",
                                        "The book " + book.title + ".\n");
        }
        BookLibrary &library = open();
        for (const Book &book : books) {
            KXSharedPtr<BookRecord> record = find(book.title);
            if (record.isNull()) {
                record = BookRecord::createForFile(folder() + "/" + book.title + ".txt");
                library.addBook(record);
            }
            record->setTitle(book.title);
            record->removeAllAuthors();
            for (const std::string &author : book.authors) {
                record->addAuthorByName(author, "");
            }
            record->setSeries(book.series, book.index);
            record->removeAllTags();
            for (const std::string &tag : book.tags) {
                record->addTagByName(tag);
            }
            library.updateBook(record);
        }
    }

    // Takes a book out of the library.
    void remove(const std::string &title) { BookLibrary::instance().removeBook(find(title)); }

    KXSharedPtr<BookRecord> find(const std::string &title) {
        for (const KXSharedPtr<BookRecord> &book : open().books()) {
            if (book->filePath() == folder() + "/" + title + ".txt") {
                return book;
            }
        }
        return KXSharedPtr<BookRecord>();
    }

    BookLibrary &open() {
        BookLibrary &library = BookLibrary::instance();
        library.bookPathOption.setValue(folder());
        library.scanSubdirsOption.setValue(false);
        library.collectAllBooksOption.setValue(true);
        return library;
    }

    std::string folder() const { return scope.root() + "/books"; }

    BooksDBTestScope scope;
};

#endif // LIBRARYVIEWTESTSUPPORT_H
