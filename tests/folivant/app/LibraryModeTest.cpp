/*
 * Drives the reading application through its action ids and checks that the library trees and the
 * dialogs behind them are reached. The fixture installs a dialog manager that answers by script,
 * then the program's own library hooks, and takes both away after the test. A test makes the
 * application first, since records come through a hook that needs it, then opens a book, runs an
 * action and looks at the current view, the recorded dialog keys or the options.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../kestrix/text/area/FixedWidthPaintContext.h"
#include "../libraryview/ScriptedDialogManager.h"
#include "BookLibrary.h"
#include "BooksDBTestScope.h"
#include "Folivant.h"
#include "FolivantHooks.h"
#include "KXConfig.h"
#include "KXLibrary.h"
#include "KXNullViewWidget.h"
#include "KXOption.h"
#include "KXStringOption.h"
#include "KXTextParagraphCursorCache.h"
#include "KXViewHooks.h"
#include "LibraryByAuthorView.h"
#include "LibraryByTagView.h"
#include "LibraryViewHooks.h"
#include "LibraryViewInstall.h"
#include "PageStartTable.h"
#include "ReaderActionIds.h"

// The library mode, the book information, the options dialog and adding a
// book, as the reading application offers them once the program's
// installer has run: each reaches its view or dialog.

namespace {

KXPaintContext *libraryModeTestContext() {
    return new FixedWidthPaintContext();
}

// The application is a local of the test body, so it is destroyed before TearDown removes the
// hooks and the dialog manager. The database scope is a member and outlives both.
class LibraryModeTest : public testing::Test {
protected:
    void SetUp() override {
        // The books order is read from the options store.
        if (KXOption::configInstance().isNull()) {
            myStore = KXOption::createConfigInstance();
        }
        mySavedView = KXViewHooks::installed();
        KXViewHooks::installed().createPaintContext = &libraryModeTestContext;
        // Cleared before the installer runs; the other way round would wipe whatever it had put
        // there.
        FolivantHooks::installed() = FolivantHooks();
        manager = &ScriptedDialogManager::install();
        installLibraryViewHooks();
    }
    void TearDown() override {
        // The tag order chosen by one test would otherwise decide which tree the next one shows.
        KXStringOption("ui", "ToggleButtonGroup", "booksOrder", "").setValue("");
        // The manager pointer of the fixture is not to be used after this.
        KXDialogManager::deleteInstance();
        LibraryViewHooks::instance() = LibraryViewHooks();
        KXTextParagraphCursorCache::clear();
        pageStartTable().clear();
        FolivantHooks::installed() = FolivantHooks();
        KXViewHooks::installed() = mySavedView;
    }

    BooksDBTestScope books;
    ScriptedDialogManager *manager = nullptr;

    // A one-paragraph text book under the test library, with its record.
    KXSharedPtr<BookRecord> textBook(const std::string &name, const std::string &text) {
        const std::string path = books.root() + "/" + name;
        BooksDBTestScope::writeFile(path, text);
        KXLibrary::UserDirectory = books.userDirectory();
        return LibraryViewHooks::instance().createBookForFile(path);
    }

    // The reading window's widget, which shows the current view.
    void showInWidget(Folivant &application) {
        application.setViewWidget(KXSharedPtr<KXViewWidget>(new KXNullViewWidget()));
        application.setView(application.initialView());
    }

private:
    KXViewHooks mySavedView;
    KXSharedPtr<KXConfig> myStore;
};

} // namespace

TEST_F(LibraryModeTest, LibraryModeShowsTheTreeTheBooksOrderNames) {
    auto application = std::make_unique<Folivant>();
    const KXSharedPtr<BookRecord> book = textBook("tree.txt", "One line.\nAnother line.\n");
    ASSERT_FALSE(book.isNull());
    showInWidget(*application);
    application->openBook(book);

    application->doActionById(ReaderActionIds::ShowLibrary);
    EXPECT_EQ(Folivant::LibraryMode, application->mode());
    // The order option has not been set in this test, and the author tree is what shows then.
    EXPECT_NE(nullptr, dynamic_cast<LibraryByAuthorView *>(application->currentView().get()));

    // Written to the store past the application, so showLibraryView has to look the order up anew
    // instead of keeping the tree it showed before.
    KXStringOption("ui", "ToggleButtonGroup", "booksOrder", "").setValue(ReaderActionIds::ByTag);
    application->showLibraryView();
    EXPECT_NE(nullptr, dynamic_cast<LibraryByTagView *>(application->currentView().get()));

    // Library mode was shown twice, yet one step back must lead to the text: showing another tree
    // is not a change of mode to be remembered.
    application->restorePreviousMode();
    EXPECT_EQ(Folivant::BookTextMode, application->mode());
}

TEST_F(LibraryModeTest, BookInfoOptionsAndAddBookReachTheirDialogs) {
    auto application = std::make_unique<Folivant>();
    const KXSharedPtr<BookRecord> book = textBook("info.txt", "A short book.\n");
    ASSERT_FALSE(book.isNull());
    application->openBook(book);

    // Accepting the book information writes the edited title and opens the
    // book again under it.
    manager->optionsScript = [](ScriptedOptionsDialog &dialog) {
        dialog.tab("Common").view(1).shownText = "Renamed";
        return true;
    };
    application->doActionById(ReaderActionIds::BookInfo);
    // The manager records keys in the order the dialogs ran and does not clear them, so the next
    // check lists both.
    EXPECT_EQ((std::vector<std::string>{"InfoDialog"}), manager->optionsKeys);
    EXPECT_EQ("Renamed", application->currentBook()->title());

    // Removed because it looks for a "Common" tab to rename a book, which has no business in the
    // options dialog.
    manager->optionsScript = nullptr;
    application->doActionById(ReaderActionIds::Preferences);
    EXPECT_EQ((std::vector<std::string>{"InfoDialog", "OptionsDialog"}), manager->optionsKeys);

    // Adding a book runs a selection dialog, which is recorded in a list apart from the options
    // dialogs.
    application->doActionById(ReaderActionIds::AddBook);
    EXPECT_EQ((std::vector<std::string>{"addFileDialog"}), manager->selectionKeys);
}

TEST_F(LibraryModeTest, AcceptedOptionsReachTheRunningReaderAtOnce) {
    auto application = std::make_unique<Folivant>();
    const KXSharedPtr<BookRecord> book = textBook("options.txt", "A short book.\n");
    ASSERT_FALSE(book.isNull());
    application->openBook(book);
    // Read once before the dialog, as a running reader has.
    ASSERT_EQ(100, application->scrollDelayOption.value());
    ASSERT_TRUE(application->tapScrollingOption.value());
    ASSERT_FALSE(application->singleClickOption.value());
    // The tap action is enabled while tap scrolling is on. This is the state that accepting the
    // dialog must turn round.
    ASSERT_TRUE(application->isActionEnabled(ReaderActionIds::TapScrollForward));

    // All three values differ from those asserted above: the delay from 100 to 250, tap scrolling
    // from on to off, single click from off to on. An option object still holding what it read
    // earlier would fail the checks below.
    manager->optionsScript = [](ScriptedOptionsDialog &dialog) {
        dialog.tab("Scrolling").view(0).shownNumber = 250;
        dialog.tab("Scrolling").view(3).shownState = false;
        dialog.tab("Selection").view(0).shownState = true;
        return true;
    };
    application->doActionById(ReaderActionIds::Preferences);
    EXPECT_EQ(250, application->scrollDelayOption.value());
    EXPECT_FALSE(application->tapScrollingOption.value());
    EXPECT_FALSE(application->isActionEnabled(ReaderActionIds::TapScrollForward));
    // The book view asks the dictionary on a tap by this same option.
    EXPECT_TRUE(application->singleClickOption.value());

    // The options store can outlast the test, so the values found at the start are written back.
    application->scrollDelayOption.setValue(100);
    application->tapScrollingOption.setValue(true);
    application->singleClickOption.setValue(false);
}
