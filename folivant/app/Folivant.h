#ifndef FOLIVANT_H
#define FOLIVANT_H

#include <memory>
#include <string>

#include "BookModel.h"
#include "BookRecord.h"
#include "KXApplication.h"
#include "KXSharedPtr.h"

class BookTextView;

// What one search for a book inside archives may use up.
struct FolivantArchiveBudget {
    // Archives nested in archives, the outermost counting 1.
    static constexpr int MaxDepth = 4;
    // Members listed in all.
    static constexpr int MaxMembers = 20000;
    // Sizes of the archives opened, added up.
    static constexpr std::size_t MaxBytes = std::size_t(1) << 31;

    int members = 0;
    std::size_t bytes = 0;
};

// The reading application: made once by the reading window and kept for the
// run. It opens books (record, stored page starts, model through the
// book's format plug-in) and shows them in its book text view.
class Folivant : public KXApplication {
public:
    // Application modes; actions test them against masks of these bits.
    static constexpr int BookTextMode = 1;
    static constexpr int FootnoteMode = 2;
    static constexpr int ContentsMode = 4;
    static constexpr int LibraryMode = 16;

    // The one application, or null before the reading window made it.
    static Folivant *instance();

    Folivant();
    ~Folivant() override;

    // Opens a book and shows it; nothing when no record can be made.
    void openFile(const std::string &path) override;
    // The reading window's opening: an empty path opens the last book again.
    void openFileForDevice(const std::string &path);
    // The book of a file, or of the first member of an archive (searched
    // breadth first) that a format plug-in reads; it becomes openedBook.
    // Empty when there is none; openedBook then stays.
    KXSharedPtr<BookRecord> createBookForFile(const std::string &path);
    void openBook(const KXSharedPtr<BookRecord> &book);
    // Reads the open book again (after its encoding changed) and shows it.
    void reloadBook(const KXSharedPtr<BookRecord> &book);
    // Runs the reading passes still due, as the reading window's timer does
    // after the first page is shown; false when a pass stopped early.
    bool finishReading();
    // Leaving the book: its reading state goes into the books database.
    void saveReadingState();

    // The title a book shows: one line of valid UTF-8, or for a UTF-16
    // file its file name without the extension.
    static std::string repairedTitle(const BookRecord &book, const std::string &path);

    void showBookTextView();
    int mode() const { return myMode; }
    void setMode(int mode) { myMode = mode; }
    void refreshWindow() override;

    BookTextView &bookTextView() { return *myBookTextView; }
    const KXSharedPtr<BookRecord> &openedBook() const { return myOpenedBook; }
    const std::string &devicePath() const { return myDevicePath; }
    BookModel *bookModel() const { return myBookModel.get(); }
    // 0 no page starts known, 1 read from the database, 2 counted.
    int pageIndexState() const { return myPageIndexState; }
    void setPageIndexState(int state) { myPageIndexState = state; }

private:
    bool findBookForPath(const std::string &path, KXSharedPtr<BookRecord> &book,
                         FolivantArchiveBudget &budget, int depth);
    void openBookInternal(const KXSharedPtr<BookRecord> &book);
    void buildModel(const KXSharedPtr<BookRecord> &book, int openingParagraph);
    // Reading passes until the text holds the paragraph (every pass due
    // for a negative one); false when reading stopped before the end.
    bool runPasses(const KXSharedPtr<BookRecord> &book, int untilParagraph);

    std::unique_ptr<BookTextView> myBookTextView;
    std::unique_ptr<BookModel> myBookModel;
    KXSharedPtr<BookRecord> myOpenedBook;
    std::string myDevicePath;
    int myMode = BookTextMode;
    int myPageIndexState = 0;
};

#endif // FOLIVANT_H
