#ifndef FOLIVANT_H
#define FOLIVANT_H

#include <memory>
#include <string>
#include <vector>

#include <QString>

#include "BookModel.h"
#include "BookRecord.h"
#include "KXApplication.h"
#include "KXBooleanOption.h"
#include "KXIntegerRangeOption.h"
#include "KXSharedPtr.h"

class BookTextView;
class ContentsView;
class FootnoteView;
class KXPopupData;
class KXTextView;
class LibraryView;

// EngineRepaintPending: the engine view must be drawn at the next paint of
// its widget, which clears it (the reading window installs it as the view
// widget's paint request).
extern unsigned char EngineRepaintPending;

// What the shelves get for a book file: its cover key, author line, size.
struct FolivantShelfInfo {
    // The file's id in the cover database when a cover is stored, else 0.
    int coverKey = 0;
    std::string author;
    // 1 when this request stored a new book record or cover.
    int changed = 0;
    long long fileSize = 0;
};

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
    // The mode of the running reading application, 0 without one: the
    // views' mode hook.
    static int runningMode();

    Folivant();
    ~Folivant() override;

    // In book-text mode asks to quit (nothing on this device) and answers
    // true; in any other mode returns to the mode before it.
    bool closeView() override;
    // Opens a book and shows it; nothing when no record can be made.
    void openFile(const std::string &path) override;
    bool canOpenFiles(const std::vector<std::string> &paths) const override;
    // Opens the first of the paths.
    void openFiles(const std::vector<std::string> &paths) override;
    bool isMainView() const override { return myMode == BookTextMode; }
    // The reading window's opening: an empty path opens the last book again.
    void openFileForDevice(const std::string &path);
    // The same for a book createBookForFile has just made of the path: the
    // record it holds is opened as it is, not looked up and described again
    // (a book never laid out is described at every look-up).
    void openCreatedBookForDevice(const std::string &path);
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
    // The reading menu's font-size step a book opens at for a stored size
    // (0 or less: none stored).
    static int deviceFontSizeStep(int size);

    // Switches the mode and shows its view; the same mode changes nothing.
    void setMode(int mode);
    void restorePreviousMode();
    void showBookTextView();
    // The library tree the books order picks; the mode stays.
    void showLibraryView();
    int mode() const { return myMode; }
    int previousMode() const { return myPreviousMode; }
    // Sets EngineRepaintPending and repaints the view widget, if any.
    void refreshWindow() override;

    // Follows an "internal" link of the open book in book-text mode: to its
    // label in the main text, or to a footnote shown in footnote mode.
    void followInternalHyperlink(const std::string &id, const std::string &type);
    // The help book of a language under the application's folder.
    static std::string helpFileName(const std::string &language);
    bool isDictionarySupported() const { return false; }
    void openInDictionary(const std::string &) {}
    // Before the device shows its storage to a computer.
    void closeDatabase();
    // After a change of font or layout settings: the views lay their pages
    // out again and the book font's width tables are ready.
    void clearTextCaches();

    // A shelf's request for a book file's author, size and, for kind 1 or
    // 2, its cover (extracted once and kept in the cover database). The
    // path is the toolkit's; it reaches the files through the file-name
    // encoding. The file's record becomes openedBook.
    void readShelfBookInfo(const QString &path, FolivantShelfInfo &info, int kind);
    // A page-image document's stored zoom and reflow settings.
    void loadDocumentState(const QString &path);

    KXSharedPtr<BookRecord> currentBook() const;
    // The view shown while it is a text view (book text, footnote or
    // contents), else null; also null without an application.
    static KXTextView *currentTextView();
    BookTextView &bookTextView() { return *myBookTextView; }
    FootnoteView &footnoteView() { return *myFootnoteView; }
    ContentsView &contentsView() { return *myContentsView; }
    const KXSharedPtr<KXPopupData> &recentBooksPopupData() const { return myRecentBooksPopupData; }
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

    void applyReadingSettings();

public:
    // The reading options, category "options": the program's one set,
    // which the views and the options dialog share (ReadingViewOptions).
    KXIntegerRangeOption &scrollDelayOption;
    KXIntegerRangeOption &linesToScrollOption;
    KXIntegerRangeOption &linesToKeepOption;
    KXBooleanOption &tapScrollingOption;
    KXBooleanOption &fingerOnlyOption;
    KXBooleanOption &singleClickOption;

private:
    KXSharedPtr<BookRecord> myOpenedBook;
    KXSharedPtr<FootnoteView> myFootnoteView;
    KXSharedPtr<BookTextView> myBookTextView;
    KXSharedPtr<ContentsView> myContentsView;
    // The two trees of the library mode: by author and by tag.
    KXSharedPtr<LibraryView> myLibraryByAuthorView;
    KXSharedPtr<LibraryView> myLibraryByTagView;
    int myMode = 0;
    int myPreviousMode = 1;
    std::unique_ptr<BookModel> myBookModel;
    KXSharedPtr<KXPopupData> myRecentBooksPopupData;
    std::string myDevicePath;
    int myPageIndexState = 0;
};

#endif // FOLIVANT_H
