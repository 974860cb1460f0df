/*
 * Runs AddBookAction from the choice of a file to the updated library, with scripted dialogs in
 * place of a user. The hooks and the open-file dialog append to one event list, so the tests can
 * compare which steps happened and in what order. SetUp installs the dialog manager and the hooks
 * before an action is made, and TearDown resets both, because they are reached through
 * process-wide instances.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AddBookAction.h"
#include "KXFile.h"
#include "KXStringOption.h"
#include "LibraryViewHooks.h"
#include "LibraryViewTestSupport.h"
#include "ScriptedDialogManager.h"

namespace {

// Kept at file level because the hook lambdas capture nothing and the dialog class knows no
// fixture. It outlives a test, so SetUp and the case loop clear it.
std::vector<std::string> addBookActionTestEvents;
// What the mode hook reports. The table of modes below ends with 16, this starting value, so the
// test that changes it leaves it as it was.
int addBookActionTestMode = 16;

// Supplies an open-file dialog that only counts its runs.
class AddBookActionTestOpenFileManager : public ScriptedDialogManager {
public:
    class Dialog : public KXOpenFileDialog {
    public:
        void run() override { addBookActionTestEvents.push_back("open-file dialog"); }
    };
    KXSharedPtr<KXOpenFileDialog>
    createOpenFileDialog(const std::string &, const KXOpenFileDialog::Filter &) const override {
        return KXSharedPtr<KXOpenFileDialog>(new Dialog());
    }
};

class AddBookActionTest : public testing::Test {
protected:
    void SetUp() override {
        manager = &ScriptedDialogManager::install();
        library.describe({{"Alpha", {"Ann Abel"}, "", 0, {}}});
        // describe() is given Alpha alone, so Gamma is just a file on disk until the action makes
        // a book of it.
        BooksDBTestScope::writeFile(library.folder() + "/Gamma.txt", "A new book.\n");
        // The cases choose bare names such as Gamma.txt, which are looked up in this folder.
        KXStringOption("ui", "OpenFileDialog", "Directory", "~").setValue(library.folder());
        addBookActionTestEvents.clear();
        LibraryViewHooks &hooks = LibraryViewHooks::instance();
        hooks.createBookForFile = [](const std::string &path) {
            return BookRecord::createForFile(path);
        };
        hooks.openBook = [](const KXSharedPtr<BookRecord> &book) {
            addBookActionTestEvents.push_back("open " + book->title());
        };
        hooks.setMode = [](int mode) {
            addBookActionTestEvents.push_back("mode " + std::to_string(mode));
        };
        hooks.refreshWindow = [] { addBookActionTestEvents.push_back("refresh"); };
        hooks.mode = [] { return addBookActionTestMode; };
    }
    void TearDown() override {
        LibraryViewHooks::instance() = LibraryViewHooks();
        KXDialogManager::deleteInstance();
    }

    // Looks by path, since an accepted dialog changes the title: the book of Gamma.txt is then
    // called Renamed, and a search by title would miss it.
    bool inLibrary(const std::string &title) {
        for (const KXSharedPtr<BookRecord> &book : BookLibrary::instance().books()) {
            if (book->filePath() == library.folder() + "/" + title + ".txt") {
                return true;
            }
        }
        return false;
    }

    LibraryViewTestLibrary library;
    ScriptedDialogManager *manager = nullptr;
};

TEST_F(AddBookActionTest, ChosenFileIsDescribedThenAddedOrLeftAsItWas) {
    struct Case {
        std::string file; // empty: the selection is cancelled
        bool accept;      // the information dialog
        bool inLibraryAfter;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"Gamma.txt", true, true, {"open Renamed", "mode 1", "refresh"}},
        {"Gamma.txt", false, false, {"refresh"}},
        // A book the library held before stays when the dialog is cancelled.
        {"Alpha.txt", false, true, {"refresh"}},
        {"", true, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file + (c.accept ? " accepted" : " cancelled"));
        // The first case leaves Gamma in the library and the second expects it absent, so it is
        // taken out before each run.
        BookLibrary::instance().removeBook(library.find("Gamma"));
        addBookActionTestEvents.clear();
        // A null item stands for a cancelled selection. The action must then stop without any
        // event, not even a refresh.
        manager->chosenItem =
            c.file.empty()
                ? KXSharedPtr<KXTreeNodeInfo>()
                : KXSharedPtr<KXTreeNodeInfo>(new KXTreeNodeInfo(c.file, c.file, "file", false));
        // The script plays the user while the dialog runs. The title is typed whether or not the
        // dialog is then accepted; the return value decides that.
        manager->optionsScript = [&](ScriptedOptionsDialog &dialog) {
            dialog.tab("Common").view(1).shownText = "Renamed";
            return c.accept;
        };
        AddBookAction(21).run();
        EXPECT_EQ(c.events, addBookActionTestEvents);
        // "Gamma.txt" gives "Gamma". For an empty name find() returns npos, substr() yields an
        // empty string and the library check is skipped.
        const std::string title = c.file.substr(0, c.file.find('.'));
        if (!title.empty()) {
            EXPECT_EQ(c.inLibraryAfter, inLibrary(title));
        }
        // The selection dialog comes up once in a case, also when it is cancelled. Clearing the
        // keys keeps the next case from seeing this one's.
        EXPECT_EQ(std::vector<std::string>{"addFileDialog"}, manager->selectionKeys);
        manager->selectionKeys.clear();
    }
    EXPECT_TRUE(inLibrary("Alpha"));
    // The handler keeps its folder for the next time.
    EXPECT_EQ(library.folder(), KXStringOption("ui", "OpenFileDialog", "Directory", "~").value());
}

TEST_F(AddBookActionTest, AnOpenFileDialogRunsAloneAndModesDecideVisibility) {
    struct Installer : ScriptedDialogManager {
        static void install(KXDialogManager *m) { installInstance(m); }
    };
    // This manager hands out a dialog of its own, so its run must be the sole event: no book
    // opened, no mode set, no refresh.
    Installer::install(new AddBookActionTestOpenFileManager());
    AddBookAction(21).run();
    EXPECT_EQ(std::vector<std::string>{"open-file dialog"}, addBookActionTestEvents);

    // 21 is 16 + 4 + 1, and the action shows in the modes that share a bit with it: 21 & 4 is 4,
    // but 21 & 2 is 0.
    const struct {
        int mode;
        bool visible;
    } modes[] = {{1, true}, {2, false}, {4, true}, {16, true}};
    for (const auto &m : modes) {
        addBookActionTestMode = m.mode;
        AddBookAction action(21);
        EXPECT_EQ(m.visible, action.isVisible()) << m.mode;
        EXPECT_EQ(m.visible, action.isEnabled()) << m.mode;
    }
    // The path need not exist and its extension does not matter: no test writes anything.bin.
    EXPECT_TRUE(BookFileFilter().accepts(KXFile(library.folder() + "/anything.bin")));
}

} // namespace
