#include "RecentBooksPopupData.h"

#include "AuthorRecord.h"
#include "BookLibrary.h"
#include "Folivant.h"

std::size_t RecentBooksPopupData::count() const {
    return BookLibrary::instance().recentBooks().size();
}

std::string RecentBooksPopupData::text(std::size_t index) {
    const std::vector<KXSharedPtr<BookRecord>> &books = BookLibrary::instance().recentBooks();
    if (index >= books.size()) {
        return std::string();
    }
    const BookRecord &book = *books[index];
    if (book.authors().empty()) {
        return book.title();
    }
    return book.authors().front()->displayName() + ". " + book.title();
}

void RecentBooksPopupData::run(std::size_t index) {
    const std::vector<KXSharedPtr<BookRecord>> &books = BookLibrary::instance().recentBooks();
    if (index >= books.size()) {
        return;
    }
    const KXSharedPtr<BookRecord> book = books[index];
    Folivant *application = Folivant::instance();
    application->openBook(book);
    application->showBookTextView();
    application->refreshWindow();
}
