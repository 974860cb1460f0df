/*
 * Checks the reader's options dialog from both ends: what it writes to the stored options, and
 * what its Keys page shows. The fixture installs a scripted manager for each test, and the test's
 * script finds views by tab key and index, so moving an entry within a tab means changing the
 * index here. One test runs the dialog cancelled and then accepted, reading the options back each
 * time. The other compares the Keys page with what an application really runs for each device key.
 * Both touch state shared by the whole process and put it back before they end.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../libraryview/ScriptedDialogManager.h"
#include "BooksDBTestScope.h"
#include "FVTextStyle.h"
#include "FormatPluginRegistry.h"
#include "KXApplication.h"
#include "KXConfig.h"
#include "KXLibrary.h"
#include "KXOption.h"
#include "KXOptionsDialog.h"
#include "ReaderOptionsDialog.h"

namespace {

class ReaderOptionsDialogTest : public testing::Test {
protected:
    // The manager must be in place before a test builds ReaderOptionsDialog, which gets its dialog
    // from it.
    void SetUp() override { manager = &ScriptedDialogManager::install(); }
    void TearDown() override { KXDialogManager::deleteInstance(); }

    // Sets the shown number of the spin entry at a tab's index.
    static void setNumber(ScriptedOptionsDialog &dialog, const std::string &tab, std::size_t index,
                          int number) {
        dialog.tab(tab).view(index).shownNumber = number;
    }

    BooksDBTestScope scope;
    ScriptedDialogManager *manager = nullptr;
};

TEST_F(ReaderOptionsDialogTest, OptionsAreWrittenOnlyOnAccept) {
    // The default encoding is taken from the registry rather than written as a constant, so the
    // cancelled pass compares with whatever was set at the start.
    const std::string before = FormatPluginRegistry::instance().defaultEncodingOption.value();
    // The cancelled pass has to come first: it expects the starting values, such as a scroll delay
    // of 100, and the accepted pass changes them to 250 and the like.
    for (bool accept : {false, true}) {
        SCOPED_TRACE(accept);
        manager->optionsScript = [&](ScriptedOptionsDialog &dialog) {
            EXPECT_EQ((std::vector<std::string>{"Library", "Language", "Scrolling", "Selection",
                                                "Margins", "Indicator", "Format", "Styles",
                                                "Rotation", "Colors", "Keys"}),
                      dialog.tabKeys);
            // Each number differs from its starting value, for example 180 against 140, so an
            // option that was not written cannot pass by chance.
            setNumber(dialog, "Format", 0, 180);
            setNumber(dialog, "Styles", 0, 30);
            dialog.tab("Styles").view(2).shownState = true;
            EXPECT_EQ((std::vector<std::string>{"90", "180", "270", "-1"}),
                      dialog.tab("Rotation").view(0).shownValues);
            dialog.tab("Rotation").view(0).shownText = "-1";
            setNumber(dialog, "Scrolling", 0, 250);
            setNumber(dialog, "Margins", 0, 40);
            setNumber(dialog, "Indicator", 4, 20);
            dialog.tab("Scrolling").view(3).shownState = false;
            dialog.tab("Selection").view(0).shownState = true;
            // The default encoding: the Cyrillic set's first encoding.
            ScriptedDialogContent &language = dialog.tab("Language");
            // The entry is told of the selection directly, as changing shownText alone would not
            // reach it until acceptance. The set is looked up by name, so its place in the list
            // may change.
            auto *set = static_cast<KXComboOptionEntry *>(language.view(0).entry().get());
            const std::vector<std::string> sets = set->values();
            for (std::size_t i = 0; i < sets.size(); ++i) {
                if (sets[i] == "Cyrillic") {
                    set->onValueSelected(static_cast<int>(i));
                }
            }
            return accept;
        };
        {
            // The dialog is gone before the checks, so they read the options and not its entries.
            ReaderOptionsDialog options;
            EXPECT_EQ(accept, options.dialog()->run());
        }
        // Built anew in each pass, after the run, so the values come from the stored options.
        ReaderOptionsDialog::ReadingOptions stored;
        EXPECT_EQ(accept ? 250 : 100, stored.scrollDelay.value());
        EXPECT_EQ(accept ? 40 : 22, stored.leftMargin.value());
        EXPECT_EQ(accept ? 20 : 16, stored.indicatorHeight.value());
        // The right margin, like fingerOnly and boldOption below, was not touched by the script
        // and must keep its value in both passes.
        EXPECT_EQ(22, stored.rightMargin.value());
        EXPECT_EQ(!accept, stored.tapScrolling.value());
        EXPECT_EQ(accept, stored.singleClick.value());
        EXPECT_TRUE(stored.fingerOnly.value());
        EXPECT_EQ(accept ? "windows-1251" : before,
                  FormatPluginRegistry::instance().defaultEncodingOption.value());
        // The text style sees its options at once.
        FVTextStyle &style = FVTextStyle::instance();
        EXPECT_EQ(accept ? 180 : 140, style.lineSpacingPercentOption.value());
        EXPECT_EQ(accept ? 30 : 26, style.fontSizeOption.value());
        EXPECT_EQ(accept, style.italicOption.value());
        EXPECT_FALSE(style.boldOption.value());
        EXPECT_EQ(accept ? -1 : 90, stored.rotationAngle.value());
    }
    // The style is one shared instance, so the three options changed on it go back to the values
    // that the cancelled pass expected: 140, 26 and false.
    FVTextStyle &style = FVTextStyle::instance();
    style.lineSpacingPercentOption.setValue(140);
    style.fontSizeOption.setValue(26);
    style.italicOption.setValue(false);
    // One dialog for each of the two passes.
    EXPECT_EQ(std::vector<std::string>(2, "OptionsDialog"), manager->optionsKeys);
}

// Runs no reader action; records the id it was registered under.
class ReaderOptionsKeyAction : public KXApplication::Action {
public:
    // Holds the log by reference, so all actions registered with the same list write into it.
    ReaderOptionsKeyAction(std::vector<std::string> &log, std::string id)
        : myLog(log), myId(std::move(id)) {}
    void run() override { myLog.push_back(myId); }

private:
    std::vector<std::string> &myLog;
    const std::string myId;
};

// The Keys page shows, read-only, the action each button runs: the very
// actions the framework's device-key dispatch runs for those codes.
TEST_F(ReaderOptionsDialogTest, KeysPageShowsTheDispatchTable) {
    std::vector<std::string> shown;
    manager->optionsScript = [&](ScriptedOptionsDialog &dialog) {
        ScriptedDialogContent &keys = dialog.tab("Keys");
        for (std::size_t i = 0; i < keys.views().size(); ++i) {
            ScriptedOptionView &view = keys.view(i);
            EXPECT_FALSE(view.entry()->isActive()) << view.name();
            // Must have the same form as the strings built from the dispatch below, "Key", the
            // code, a colon and the action id, since the two lists are compared as they are.
            shown.push_back(view.name() + ": " + view.shownText);
        }
        // Cancels, as the page is only looked at and no option should be written.
        return false;
    };
    std::vector<std::string> dispatched;
    // An application takes over the engine's folders and options store:
    // they are put back for the other cases.
    const std::vector<std::string *> folders = {&KXLibrary::BaseDirectory,
                                                &KXLibrary::FrameworkDirectory,
                                                &KXLibrary::ApplicationName,
                                                &KXLibrary::ImageDirectory,
                                                &KXLibrary::ApplicationImageDirectory,
                                                &KXLibrary::ApplicationDirectory,
                                                &KXLibrary::UserDirectory,
                                                &KXLibrary::DefaultFilesPrefix};
    // Copies of the strings, taken before the application is constructed; the pointers alone would
    // later show the changed values.
    std::vector<std::string> savedFolders;
    for (const std::string *folder : folders) {
        savedFolders.push_back(*folder);
    }
    {
        // The inner block ends the application's life before the folders are put back.
        KXApplication application("KeysTest");
        std::vector<std::string> runs;
        // Only ids registered here can be logged. A key bound to another id would leave runs empty
        // and be missing from dispatched.
        for (const char *id : {"pageForward", "pageBackward", "toc", "search", "gotoPageNumber",
                               "rotate", "increaseFont", "quit", "findNext", "findPrevious"}) {
            application.addAction(
                id, KXSharedPtr<KXApplication::Action>(new ReaderOptionsKeyAction(runs, id)));
        }
        for (int code = 0; code <= 20; ++code) {
            // Emptied for each code, so that front() is the action of this key and not of an
            // earlier one.
            runs.clear();
            application.doActionByDeviceKey(code);
            if (!runs.empty()) {
                dispatched.push_back("Key " + std::to_string(code) + ": " + runs.front());
            }
        }
    }
    // Both lists follow the order of the folders array, so index i names the same folder in each.
    for (std::size_t i = 0; i < folders.size(); ++i) {
        *folders[i] = savedFolders[i];
    }
    // Static, so that the new store outlives this test and is still there for later cases. It is
    // created before the dialog below, which works with the options.
    static KXSharedPtr<KXConfig> store;
    store = KXOption::createConfigInstance();
    ReaderOptionsDialog options;
    EXPECT_FALSE(options.dialog()->run());
    // Of the 21 codes tried, 15 run an action. The count also keeps the comparison below from
    // passing with two empty lists.
    EXPECT_EQ(15u, dispatched.size());
    EXPECT_EQ(dispatched, shown);
}

} // namespace
