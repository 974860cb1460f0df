/*
 * Builds the tabbed dialog for a book record and writes the accepted values back. Title, language,
 * encoding, series and index go to the record as their entries are accepted, while author and tag
 * entries only gather their values. ApplyAction then calls apply(), which replaces the record's
 * authors and tags and hands the book to the library. Entries reach each other through the
 * dialog's lists and pointers, so the BookInfoDialog object must stay in place while its options
 * dialog is in use.
 */
#include "BookInfoDialog.h"

#include <algorithm>
#include <set>

#include "AbstractEncodingEntry.h"
#include "BookLibrary.h"
#include "EncodingSetEntry.h"
#include "FormatInfoPage.h"
#include "FormatPlugin.h"
#include "FormatPluginRegistry.h"
#include "KXAbstractLanguageOptionEntry.h"
#include "KXComboOptionEntry.h"
#include "KXDialogContent.h"
#include "KXDialogManager.h"
#include "KXFile.h"
#include "KXOptionsDialog.h"
#include "KXRunnable.h"
#include "KXSpinOptionEntry.h"
#include "KXStringInfoEntry.h"
#include "KXStringOptionEntry.h"
#include "LanguageList.h"
#include "TagRecord.h"

namespace {

class BookInfoDialogTitleEntry : public KXStringOptionEntry {
public:
    explicit BookInfoDialogTitleEntry(BookRecord &book) : myBook(book) {}
    std::string initialValue() const override { return myBook.title(); }
    void onAccept(const std::string &value) override { myBook.setTitle(value); }

private:
    // A plain reference: the shared pointer held by BookInfoDialog keeps the record alive.
    BookRecord &myBook;
};

class BookInfoDialogLanguageEntry : public KXAbstractLanguageOptionEntry {
public:
    BookInfoDialogLanguageEntry(BookRecord &book, const std::vector<std::string> &codes)
        : KXAbstractLanguageOptionEntry(book.language(), codes), myBook(book) {}
    void onAcceptCode(const std::string &code) override { myBook.setLanguage(code); }

private:
    BookRecord &myBook;
};

class BookInfoDialogEncodingEntry : public AbstractEncodingEntry {
public:
    explicit BookInfoDialogEncodingEntry(BookRecord &book)
        : AbstractEncodingEntry(book.encoding()), myBook(book) {}
    // The base class calls this only for an encoding that differs from the one in force, so
    // accepting an untouched dialog leaves the record's encoding alone.
    void onAcceptValue(const std::string &encodingName) override {
        myBook.setEncoding(encodingName);
    }

private:
    BookRecord &myBook;
};

} // namespace

// An entry of a list of up to 64 (authors, tags) that keeps one empty
// entry on show: emptying an entry hides the other shown empty ones,
// filling one shows the next hidden one unless an empty one is on show.
class BookInfoDialog::ListEntry : public KXComboOptionEntry {
public:
    ListEntry(const std::string &initialValue, bool &showEmpty,
              const std::vector<ListEntry *> &list, const bool &built)
        : KXComboOptionEntry(true), myInitialValue(initialValue), myIsEmpty(initialValue.empty()),
          myList(list), myBuilt(built) {
        // showEmpty is shared by all entries of a list while it is built. With two authors,
        // entries 0 and 1 show their names, entry 2 shows empty and clears the flag, and the rest
        // start hidden.
        setVisible(showEmpty || !myIsEmpty);
        if (showEmpty && myIsEmpty) {
            showEmpty = false;
        }
    }

    std::string initialValue() const override { return myInitialValue; }
    bool useOnValueEdited() const override { return true; }

    void onValueSelected(int index) override {
        const std::vector<std::string> list = values();
        if (index >= 0 && static_cast<std::size_t>(index) < list.size()) {
            // A pick from the list is handled as if its text had been typed, so both ways keep the
            // empty entry in order.
            onValueEdited(list[static_cast<std::size_t>(index)]);
        }
    }

    void onValueEdited(const std::string &text) override {
        // While the list is being built it is incomplete, so edits must not show or hide its
        // entries yet.
        if (!myBuilt || !isVisible()) {
            return;
        }
        myIsEmpty = text.empty();
        if (myIsEmpty) {
            // This entry is now the empty one on show, so any other visible empty entry is hidden.
            for (ListEntry *entry : myList) {
                if (entry != this && entry->isVisible() && entry->myIsEmpty) {
                    entry->setVisible(false);
                }
            }
            return;
        }
        // Looks for a visible empty entry and remembers the last visible one. If entries 0 to 2
        // are all filled, lastVisible ends at 2 and entry 3 is shown. When the last entry of the
        // list is already visible, nothing more appears.
        std::size_t lastVisible = myList.size();
        for (std::size_t i = 0; i < myList.size(); ++i) {
            if (myList[i]->isVisible()) {
                if (myList[i]->myIsEmpty) {
                    return;
                }
                lastVisible = i;
            }
        }
        if (lastVisible + 1 < myList.size()) {
            myList[lastVisible + 1]->setVisible(true);
        }
    }

protected:
    const std::string myInitialValue;
    // Filled on the first call of values(), which is const, and reused afterwards.
    mutable std::vector<std::string> myValues;
    mutable bool myValuesMade = false;

private:
    // Follows the text as it is edited, while myInitialValue keeps the text at opening.
    bool myIsEmpty;
    // The list and the flag are references to the dialog's members, so an entry also sees the
    // entries added after it.
    const std::vector<ListEntry *> &myList;
    const bool &myBuilt;
};

// One author of the book, chosen among the library's authors or typed.
class BookInfoDialog::AuthorEntry : public ListEntry {
public:
    AuthorEntry(BookInfoDialog &dialog, const KXSharedPtr<AuthorRecord> &author, bool &showEmpty)
        : ListEntry(author.isNull() ? std::string() : author->displayName(), showEmpty,
                    dialog.myAuthorEntries, dialog.myAuthorsBuilt),
          myDialog(dialog), myAuthor(author) {}

    // Lists the library's authors in library order without the null one, an order onValueSelected
    // relies on to turn an index back into an author. An initial value not found there, such as
    // the empty text of an unused entry, is added at the end.
    std::vector<std::string> values() const override {
        if (!myValuesMade) {
            bool listed = false;
            for (const KXSharedPtr<AuthorRecord> &author : BookLibrary::instance().authors()) {
                if (!author.isNull()) {
                    myValues.push_back(author->displayName());
                    listed = listed || author->displayName() == myInitialValue;
                }
            }
            if (!listed) {
                myValues.push_back(myInitialValue);
            }
            myValuesMade = true;
        }
        return myValues;
    }

    void onValueSelected(int index) override;

    // The record is kept while its display name still equals the text; a new lookup by name is
    // made only for changed text or when no author is set. A hidden or emptied entry yields no
    // author.
    void onAccept(const std::string &text) override {
        if (!isVisible() || text.empty()) {
            myAuthor = KXSharedPtr<AuthorRecord>();
        } else if (myAuthor.isNull() || myAuthor->displayName() != text) {
            myAuthor = AuthorRecord::getAuthor(text, "");
        }
    }

    const KXSharedPtr<AuthorRecord> &author() const { return myAuthor; }

private:
    BookInfoDialog &myDialog;
    KXSharedPtr<AuthorRecord> myAuthor;
};

// One tag of the book by its full name.
class BookInfoDialog::TagEntry : public ListEntry {
public:
    TagEntry(BookInfoDialog &dialog, const std::string &value, bool &showEmpty)
        : ListEntry(value, showEmpty, dialog.myTagEntries, dialog.myTagsBuilt), myDialog(dialog) {}

    std::vector<std::string> values() const override {
        if (!myValuesMade) {
            // The empty choice comes first, so a tag can be cleared from the list; collectTagNames
            // appends after it.
            myValues.push_back(std::string());
            TagRecord::collectTagNames(myValues);
            myValuesMade = true;
        }
        return myValues;
    }

    void onAccept(const std::string &text) override {
        if (isVisible() && !text.empty()) {
            // Only gathered here: the record's tags are replaced in apply(), after all entries
            // were accepted.
            myDialog.myAcceptedTags.push_back(text);
        }
    }

private:
    BookInfoDialog &myDialog;
};

// The book's series: the series of its authors (also of authors chosen in
// the dialog) or a typed title.
class BookInfoDialog::SeriesEntry : public KXComboOptionEntry {
public:
    explicit SeriesEntry(BookInfoDialog &dialog) : KXComboOptionEntry(true), myDialog(dialog) {
        myKnownSeries.insert(dialog.myBook->seriesTitle());
        // The empty title sorts before all others in the set, so it is index 0 in values(), which
        // onValueSelected takes as "no series".
        myKnownSeries.insert(std::string());
        for (const KXSharedPtr<AuthorRecord> &author : dialog.myBook->authors()) {
            BookLibrary::instance().collectSeriesTitles(author, myKnownSeries);
        }
    }

    std::string initialValue() const override { return myDialog.myBook->seriesTitle(); }

    std::vector<std::string> values() const override {
        // Works on a copy, so the series of an author who was picked and then replaced do not
        // linger. The book's own authors are skipped below because the constructor has already
        // collected theirs.
        std::set<std::string> series = myKnownSeries;
        const std::vector<KXSharedPtr<AuthorRecord>> &own = myDialog.myBook->authors();
        for (const ListEntry *entry : myDialog.myAuthorEntries) {
            // The cast holds because buildAuthorsTab puts nothing but AuthorEntry objects into
            // this list. A name that was typed rather than picked has no author here until it is
            // accepted.
            const KXSharedPtr<AuthorRecord> &author =
                static_cast<const AuthorEntry *>(entry)->author();
            if (!author.isNull() && std::find(own.begin(), own.end(), author) == own.end()) {
                BookLibrary::instance().collectSeriesTitles(author, series);
            }
        }
        return std::vector<std::string>(series.begin(), series.end());
    }

    void onValueSelected(int index) override { showIndex(index != 0); }
    bool useOnValueEdited() const override { return true; }
    void onValueEdited(const std::string &text) override { showIndex(!text.empty()); }

    void onAccept(const std::string &value) override {
        // Title and index are set by one call, so this entry passes the record's present index
        // along, and IndexEntry does the same with the title.
        myDialog.myBook->setSeries(value, myDialog.myBook->indexInSeries());
    }

private:
    void showIndex(bool show);

    BookInfoDialog &myDialog;
    std::set<std::string> myKnownSeries;
};

// The book's number in its series.
class BookInfoDialog::IndexEntry : public KXSpinOptionEntry {
public:
    explicit IndexEntry(BookRecord &book) : myBook(book) {}
    int initialValue() const override { return myBook.indexInSeries(); }
    int minValue() const override { return 0; }
    int maxValue() const override { return 100; }
    int step() const override { return 1; }
    void onAccept(int value) override { myBook.setSeries(myBook.seriesTitle(), value); }

private:
    BookRecord &myBook;
};

// Defined after IndexEntry, whose full type is needed to call setVisible. The index pointer is
// still null while the series entry is being constructed.
void BookInfoDialog::SeriesEntry::showIndex(bool show) {
    if (myDialog.myIndexEntry != nullptr) {
        myDialog.myIndexEntry->setVisible(show);
    }
}

void BookInfoDialog::AuthorEntry::onValueSelected(int index) {
    const std::vector<KXSharedPtr<AuthorRecord>> &authors = BookLibrary::instance().authors();
    // Skips null authors just as values() does, so the index means the same author in both. An
    // index past the end, as for the added initial value, clears the author, and onAccept then
    // finds one by the text.
    std::vector<KXSharedPtr<AuthorRecord>> listed;
    for (const KXSharedPtr<AuthorRecord> &author : authors) {
        if (!author.isNull()) {
            listed.push_back(author);
        }
    }
    myAuthor = index >= 0 && static_cast<std::size_t>(index) < listed.size()
                   ? listed[static_cast<std::size_t>(index)]
                   : KXSharedPtr<AuthorRecord>();
    // The new author must be set before this, because the series entry's values() reads it.
    if (myDialog.mySeriesEntry != nullptr) {
        myDialog.mySeriesEntry->resetView();
    }
    ListEntry::onValueSelected(index);
}

// Runs once after every entry was accepted.
class BookInfoDialog::ApplyAction : public KXRunnable {
public:
    explicit ApplyAction(BookInfoDialog &dialog) : myDialog(dialog) {}
    void run() override { myDialog.apply(); }

private:
    BookInfoDialog &myDialog;
};

BookInfoDialog::BookInfoDialog(const KXSharedPtr<BookRecord> &book) : myBook(book) {
    myDialog = KXDialogManager::Instance().createOptionsDialog(
        "InfoDialog", KXSharedPtr<KXRunnable>(new ApplyAction(*this)), false);
    // Without a dialog or a book, the stored dialog is null; AddBookAction tests for that before
    // running it.
    if (myDialog.isNull() || myBook.isNull()) {
        myDialog = KXSharedPtr<KXOptionsDialog>();
        return;
    }
    BookRecord &record = *myBook;
    // Authors and tags beyond the entries that fit are set aside, so that apply() can put them
    // back instead of dropping them.
    for (std::size_t i = MaxEntries; i < record.authors().size(); ++i) {
        myHiddenAuthors.push_back(record.authors()[i]);
    }
    for (std::size_t i = MaxEntries; i < record.tags().size(); ++i) {
        myHiddenTags.push_back(record.tags()[i]->fullName());
    }

    KXDialogContent &common = myDialog->createTab("Common");
    common.addOption("file", new KXStringInfoEntry(KXFile(record.filePath()).utf8Path()));
    common.addOption("title", new BookInfoDialogTitleEntry(record));
    auto *encoding = new BookInfoDialogEncodingEntry(record);
    // With the auto encoding there are no sets to choose from, so the set entry is left out.
    if (encoding->initialValue() != BookRecord::AutoEncoding) {
        myEncodingSetEntry = new EncodingSetEntry(*encoding);
    }
    std::vector<std::string> codes = LanguageList::languageCodes();
    codes.push_back("de-traditional");
    auto *language = new BookInfoDialogLanguageEntry(record, codes);
    // Made before the Authors tab, whose entries refresh the series entry through mySeriesEntry,
    // though their own tab comes later.
    mySeriesEntry = new SeriesEntry(*this);
    myIndexEntry = new IndexEntry(record);
    common.addOption("language", language);
    if (myEncodingSetEntry != nullptr) {
        common.addOption("encodingSet", myEncodingSetEntry);
    }
    common.addOption("encoding", encoding);

    buildAuthorsTab();

    KXDialogContent &series = myDialog->createTab("Series");
    series.addOption("seriesTitle", mySeriesEntry);
    series.addOption("bookIndex", myIndexEntry);
    // Sets the first state of the index entry: hidden for a book without a series, shown
    // otherwise. Both entries must exist by now.
    mySeriesEntry->onValueEdited(mySeriesEntry->initialValue());

    buildTagsTab();

    const KXSharedPtr<FormatPlugin> plugin = FormatPluginRegistry::instance().pluginForBook(record);
    if (!plugin.isNull()) {
        myFormatPage = plugin->createInfoPage(*myDialog, record.filePath());
    }
}

BookInfoDialog::~BookInfoDialog() {
    // The dialog is released before the format page, which was created for it and is owned here.
    myDialog = KXSharedPtr<KXOptionsDialog>();
    delete myFormatPage;
}

void BookInfoDialog::buildAuthorsTab() {
    myAuthorsBuilt = false;
    KXDialogContent &tab = myDialog->createTab("Authors");
    bool showEmpty = true;
    const std::vector<KXSharedPtr<AuthorRecord>> &authors = myBook->authors();
    // Makes the full number of entries at once, as later editing only shows and hides them.
    // Entries past the book's last author start empty.
    for (std::size_t i = 0; i < MaxEntries; ++i) {
        auto *entry = new AuthorEntry(
            *this, i < authors.size() ? authors[i] : KXSharedPtr<AuthorRecord>(), showEmpty);
        myAuthorEntries.push_back(entry);
        tab.addOption("authorDisplayName", entry);
    }
    myAuthorsBuilt = true;
}

void BookInfoDialog::buildTagsTab() {
    myTagsBuilt = false;
    KXDialogContent &tab = myDialog->createTab("Tags");
    bool showEmpty = true;
    const std::vector<KXSharedPtr<TagRecord>> &tags = myBook->tags();
    for (std::size_t i = 0; i < MaxEntries; ++i) {
        auto *entry =
            new TagEntry(*this, i < tags.size() ? tags[i]->fullName() : std::string(), showEmpty);
        myTagEntries.push_back(entry);
        // All entries share one option key; what tells them apart is their position in
        // myTagEntries.
        tab.addOption("tags", entry);
    }
    myTagsBuilt = true;
}

// Collects the authors in entry order, dropping repeats: if two entries name the same author, the
// first place counts. Authors set aside by the constructor follow.
void BookInfoDialog::apply() {
    std::vector<KXSharedPtr<AuthorRecord>> authors;
    for (const ListEntry *entry : myAuthorEntries) {
        const KXSharedPtr<AuthorRecord> &author = static_cast<const AuthorEntry *>(entry)->author();
        if (!author.isNull() &&
            std::find(authors.begin(), authors.end(), author) == authors.end()) {
            authors.push_back(author);
        }
    }
    for (const KXSharedPtr<AuthorRecord> &author : myHiddenAuthors) {
        if (std::find(authors.begin(), authors.end(), author) == authors.end()) {
            authors.push_back(author);
        }
    }
    // The new list is complete before the old authors are removed, so the record is refilled from
    // the local copy.
    myBook->removeAllAuthors();
    for (const KXSharedPtr<AuthorRecord> &author : authors) {
        myBook->addAuthor(author);
    }
    myBook->removeAllTags();
    // Tags are added again by full name, the accepted ones first and then those that had no entry.
    for (const std::string &tag : myAcceptedTags) {
        myBook->addTagByName(tag);
    }
    for (const std::string &tag : myHiddenTags) {
        myBook->addTagByName(tag);
    }
    // Comes last, so that the library is given the record with its new authors and tags in place.
    BookLibrary::instance().updateBook(myBook);
}
