/*
 * Checks the dialog layer without a GUI toolkit: the manager with its message boxes and waits,
 * pages built from option entries, and the builders that fill an options dialog. Recording classes
 * stand where a toolkit would be and note each text and button they are handed. Labels are looked
 * up by key in a small resource file that the fixture writes, and option values go through a
 * config store made for each test. An edited value travels from a view through accept() to its
 * option, provided the view was shown. The manager and the registered builders are global, so the
 * fixture removes them after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../optionentries/OptionViewTestSupport.h"
#include "../options/ConfigTestFolders.h"
#include "KXBoolean3Option.h"
#include "KXBooleanOption.h"
#include "KXConfig.h"
#include "KXDialog.h"
#include "KXDialogContent.h"
#include "KXDialogContentBuilder.h"
#include "KXDialogManager.h"
#include "KXHeadlessDialogManager.h"
#include "KXLogger.h"
#include "KXOptionCategory.h"
#include "KXOptionsDialog.h"
#include "KXProgressDialog.h"
#include "KXResource.h"
#include "KXRunnable.h"
#include "KXSimpleBooleanOptionEntry.h"
#include "KXStringOption.h"
#include "KXTreeHandler.h"
#include "XMLConfigManager.h"

namespace {

// The text a lookup gives for a key that is not in the resource tree.
const std::string Missing = "????????";

class DialogCountingRunnable : public KXRunnable {
public:
    void run() override { ++runs; }
    int runs = 0;
};

// A page whose views are recording views.
class RecordingContent : public KXDialogContent {
public:
    using KXDialogContent::KXDialogContent;

    // The row is recorded even when there is no entry, so a test can tell a label without a view
    // from a call that never came.
    void addOptionView(const std::string &name, const std::string &tooltip,
                       KXOptionEntry *entry) override {
        rows.push_back({name, tooltip});
        if (entry != nullptr) {
            addView(new RecordingOptionView(name, tooltip, entry));
        }
    }
    void addOptionViewPair(const std::string &name0, const std::string &tooltip0,
                           KXOptionEntry *entry0, const std::string &name1,
                           const std::string &tooltip1, KXOptionEntry *entry1) override {
        rows.push_back({name0, tooltip0, name1, tooltip1});
        // A null entry is passed on as a null view, which the page does not count: a pair with one
        // entry raises the number of views by one.
        addView(entry0 != nullptr ? new RecordingOptionView(name0, tooltip0, entry0) : nullptr);
        addView(entry1 != nullptr ? new RecordingOptionView(name1, tooltip1, entry1) : nullptr);
    }

    // The cast holds because both methods above add nothing but RecordingOptionView objects. The
    // index counts views, not rows: a pair fills one row but up to two views.
    RecordingOptionView &view(std::size_t index) const {
        return static_cast<RecordingOptionView &>(*views().at(index));
    }

    std::vector<std::vector<std::string>> rows;
};

// A dialog that is accepted at once.
class TestDialog : public KXDialog {
public:
    // With null the dialog stays without a page, a state that the forwarding test uses on purpose.
    explicit TestDialog(KXDialogContent *content) {
        if (content != nullptr) {
            setContent(content);
        }
    }
    void addButton(const std::string &key, bool accept) override {
        buttons.push_back(key + (accept ? "+" : "-"));
    }
    // Only reports acceptance. The values are not applied here, so a test has to call
    // acceptValues() itself, as a caller of a real dialog would.
    bool run() override { return true; }
    std::vector<std::string> buttons;
};

class TestProgressDialog : public KXProgressDialog {
public:
    explicit TestProgressDialog(int &runs) : myRuns(runs) {}
    // Runs the task before returning, so its effect can be checked right after wait(). The counter
    // belongs to the manager that created the dialog and must outlive it.
    void run(KXRunnable &runnable) override {
        ++myRuns;
        runnable.run();
    }

private:
    int &myRuns;
};

// A toolkit manager that records what it is asked.
class TestManager : public KXDialogManager {
public:
    // Installing deletes the manager that was there before, so a pointer returned earlier is dead
    // after the next install() or deleteInstance().
    static TestManager *install(int *deaths = nullptr) {
        auto *manager = new TestManager(deaths);
        installInstance(manager);
        return manager;
    }
    explicit TestManager(int *deaths) : myDeaths(deaths) {}
    ~TestManager() override {
        // The counter is written during destruction and must still exist then. A test that passes
        // a local one has to delete the manager in its own body, because TearDown() runs after the
        // locals are gone.
        if (myDeaths != nullptr) {
            ++*myDeaths;
        }
    }

    KXSharedPtr<KXDialog> createDialog(const std::string &) const override {
        return KXSharedPtr<KXDialog>();
    }
    KXSharedPtr<KXOptionsDialog>
    createOptionsDialog(const std::string &, const KXSharedPtr<KXRunnable> &, bool) const override {
        return KXSharedPtr<KXOptionsDialog>();
    }
    bool selectionDialog(const std::string &, KXTreeHandler &) const override { return true; }
    void informationBox(const std::string &title, const std::string &message) const override {
        calls.push_back("information " + title + " / " + message);
    }
    void errorBox(const std::string &key, const std::string &message) const override {
        calls.push_back("error " + key + " / " + message);
    }
    int questionBox(const std::string &key, const std::string &message, const std::string &b0,
                    const std::string &b1, const std::string &b2) const override {
        calls.push_back("question " + key + " / " + message + " / " + b0 + "," + b1 + "," + b2);
        // Answers with the last button that exists: 1 for two buttons, 2 for three.
        return b2.empty() ? 1 : 2;
    }
    KXSharedPtr<KXProgressDialog> createProgressDialog(const std::string &key) const override {
        calls.push_back("progress " + key);
        // A null result is a legal answer that means no wait dialog; wait() must then run the task
        // on its own. The switch withProgress selects between the two paths.
        return withProgress ? KXSharedPtr<KXProgressDialog>(new TestProgressDialog(progressRuns))
                            : KXSharedPtr<KXProgressDialog>();
    }
    bool isClipboardSupported(ClipboardType) const override { return true; }
    void setClipboardText(const std::string &, ClipboardType) const override {}
    void setClipboardImage(const KXImageData &, ClipboardType) const override {}

    // Mutable because the box methods are const in the interface but have to record their calls.
    mutable std::vector<std::string> calls;
    bool withProgress = false;
    mutable int progressRuns = 0;

private:
    int *myDeaths;
};

// Dialog texts in the resource tree and a fresh options store.
class KXDialogTest : public testing::Test {
protected:
    void SetUp() override {
        XMLConfigManager::createInstance();
        myStore = KXOption::createConfigInstance();
        // Clearing the texts and fixing the language make the lookups of a test use the file
        // written below, not texts from an earlier test or the locale of the machine.
        KXResource::clearData();
        KXLibrary::resetLocale();
        KXLibrary::setLanguage("en");
        // The gaps matter as much as the texts: noTip has no tooltip, there is no cancel button
        // and no help box, and the tests expect the placeholder for them.
        ConfigTestFolders::write(
            KXLibrary::FrameworkDirectory + "/resources/en.xml",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<resources><node name=\"dialog\">"
            "<node name=\"remove\"><node name=\"title\" value=\"Remove book\"/>"
            "<node name=\"message\" value=\"Remove it?\"/></node>"
            "<node name=\"page\" value=\"Page title\">"
            "<node name=\"withTip\" value=\"Label\"><node name=\"tooltip\" value=\"Tip\"/></node>"
            "<node name=\"noTip\" value=\"Only a label\"/></node>"
            "<node name=\"waitMessage\"><node name=\"loadingBookList\" value=\"Loading\"/></node>"
            "<node name=\"button\"><node name=\"ok\" value=\"OK\"/></node>"
            "</node></resources>\n");
    }
    void TearDown() override {
        // Harmless when the test installed no manager or has already deleted it.
        KXDialogManager::deleteInstance();
        KXDialogContentBuilder::clearRegistered();
        KXResource::clearData();
        KXLibrary::resetLocale();
    }

    // The reference points into the resource tree, so it must not be used after clearData().
    const KXResource &page() const { return KXDialogManager::dialogResource()["page"]; }

    // Declared before the store, so it is destroyed after it: the folders still exist while the
    // store is released.
    ConfigTestFolders myFolders;
    KXSharedPtr<KXConfig> myStore;
};

TEST_F(KXDialogTest, ManagerIsInstalledAndDeletedWithTheHeadlessOneBehind) {
    EXPECT_FALSE(KXDialogManager::isInitialised());
    // The headless manager answers whenever none is installed, and asking for it does not count as
    // an installation.
    EXPECT_NE(dynamic_cast<KXHeadlessDialogManager *>(&KXDialogManager::Instance()), nullptr);
    int deaths = 0;
    TestManager *first = TestManager::install(&deaths);
    EXPECT_TRUE(KXDialogManager::isInitialised());
    EXPECT_EQ(&KXDialogManager::Instance(), first);
    // The first manager dies in this call, which is why only the counter and the new pointer are
    // used from here on.
    TestManager *second = TestManager::install(&deaths);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(&KXDialogManager::Instance(), second);
    KXDialogManager::deleteInstance();
    EXPECT_EQ(deaths, 2);
    EXPECT_FALSE(KXDialogManager::isInitialised());
    // A second deletion finds nothing to delete, so the counter stays at 2.
    KXDialogManager::deleteInstance();
    EXPECT_EQ(deaths, 2);
    EXPECT_NE(dynamic_cast<KXHeadlessDialogManager *>(&KXDialogManager::Instance()), nullptr);
}

TEST_F(KXDialogTest, BoxesByKeyFindTheirTextsInTheResourceTree) {
    EXPECT_EQ(KXDialogManager::dialogTitle("remove"), "Remove book");
    EXPECT_EQ(KXDialogManager::dialogMessage("remove"), "Remove it?");
    EXPECT_EQ(KXDialogManager::waitMessageText("loadingBookList"), "Loading");
    EXPECT_EQ(KXDialogManager::buttonName(KXDialogManager::OkButton), "OK");
    EXPECT_EQ(KXDialogManager::dialogTitle("unknown"), Missing);
    EXPECT_EQ(KXDialogManager::buttonName(KXDialogManager::CancelButton), Missing);

    TestManager *manager = TestManager::install();
    KXDialogManager &dialogs = KXDialogManager::Instance();
    dialogs.informationBoxByKey("remove");
    dialogs.informationBoxWithMessage("remove", "Own text");
    dialogs.errorBoxByKey("noHelpBox");
    // The third button is empty, so the recorded call ends in a comma and the answer is 1.
    EXPECT_EQ(dialogs.questionBoxByKey("remove", KXDialogManager::YesButton,
                                       KXDialogManager::NoButton, ""),
              1);
    // The information box receives the title already looked up, whereas error and question boxes
    // receive the key. Buttons are handed over as keys as well, hence yes and no in place of
    // labels.
    EXPECT_EQ(manager->calls, (std::vector<std::string>{"information Remove book / Remove it?",
                                                        "information Remove book / Own text",
                                                        "error noHelpBox / ????????",
                                                        "question remove / Remove it? / yes,no,"}));
    class AnyFile : public KXOpenFileDialog::Filter {
    public:
        bool accepts(const KXFile &) const override { return true; }
    } anyFile;
    // TestManager does not override this method, so the null comes from the base class and tells
    // the caller that there is no such dialog.
    EXPECT_TRUE(dialogs.createOpenFileDialog("", anyFile).isNull());
}

TEST_F(KXDialogTest, WaitRunsTheTaskOnceWithOrWithoutAWaitDialog) {
    TestManager *manager = TestManager::install();
    DialogCountingRunnable task;
    // The manager returns no progress dialog at first, so the task is run directly and
    // progressRuns stays 0. A count of 2 in the next step would mean that it ran both directly and
    // inside the dialog.
    KXDialogManager::Instance().wait("loadingBookList", task);
    EXPECT_EQ(task.runs, 1);
    EXPECT_EQ(manager->progressRuns, 0);
    manager->withProgress = true;
    KXDialogManager::Instance().wait("loadingBookList", task);
    EXPECT_EQ(task.runs, 2);
    EXPECT_EQ(manager->progressRuns, 1);
    EXPECT_EQ(manager->calls,
              (std::vector<std::string>{"progress loadingBookList", "progress loadingBookList"}));
}

TEST_F(KXDialogTest, HeadlessManagerRunsWaitsAtOnceAndAnswersAsCancelled) {
    // Done before the first call, since the end of the test searches the log for what the manager
    // was asked.
    KXLogger::Instance().registerClass(KXHeadlessDialogManager::LoggerClass);
    KXDialogManager &dialogs = KXDialogManager::Instance();
    ASSERT_FALSE(KXDialogManager::isInitialised());
    DialogCountingRunnable task;
    // Everything the headless manager is asked in this test is logged.
    testing::internal::CaptureStderr();
    dialogs.wait("loadingBookList", task);
    const int answer =
        dialogs.questionBoxByKey("remove", KXDialogManager::YesButton, KXDialogManager::NoButton,
                                 KXDialogManager::CancelButton);
    dialogs.informationBoxByKey("remove");
    dialogs.errorBoxByKey("remove");
    EXPECT_EQ(task.runs, 1);
    EXPECT_EQ(answer, 2);

    // Which button a cancelled question answers.
    struct Question {
        const char *buttons[3];
        int answer;
    };
    // The rows agree with one order of choice: cancel wins wherever it stands, then no, then the
    // last button that is not empty. So yes, no, cancel gives 2, although no is at 1, and no, yes,
    // other gives 0, although other comes last.
    const Question questions[] = {
        {{"yes", "no", ""}, 1},       {{"ok", "cancel", ""}, 1},   {{"cancel", "ok", ""}, 0},
        {{"yes", "no", "cancel"}, 2}, {{"no", "yes", "other"}, 0}, {{"a", "b", ""}, 1},
        {{"a", "b", "c"}, 2},
    };
    for (const Question &q : questions) {
        EXPECT_EQ(dialogs.questionBox("q", "m", q.buttons[0], q.buttons[1], q.buttons[2]), q.answer)
            << q.buttons[0] << "," << q.buttons[1] << "," << q.buttons[2];
    }

    EXPECT_FALSE(dialogs.isClipboardSupported(KXDialogManager::MainClipboard));
    EXPECT_FALSE(dialogs.isClipboardSupported(KXDialogManager::SelectionClipboard));
    dialogs.setClipboardText("text", KXDialogManager::MainClipboard);
    EXPECT_TRUE(dialogs.createProgressDialog("x").isNull());
    const std::string logged = testing::internal::GetCapturedStderr();
    // The 0 is the number of MainClipboard, the one passed to setClipboardText() above.
    EXPECT_NE(logged.find("clipboard 0 not supported"), std::string::npos) << logged;
    EXPECT_NE(logged.find("wait \"loadingBookList\""), std::string::npos) << logged;
    EXPECT_NE(logged.find("question \"remove\""), std::string::npos) << logged;
    // Here the log shows title and message, because this box is given its looked-up texts; the
    // question and the error are found by their key.
    EXPECT_NE(logged.find("information \"Remove book\": Remove it?"), std::string::npos) << logged;
    EXPECT_NE(logged.find("error \"remove\""), std::string::npos) << logged;
}

TEST_F(KXDialogTest, HeadlessDialogsKeepTheirEntriesAndChangeNothing) {
    KXBooleanOption flag(KXOptionCategory::Ui, "Dialog", "flag", false);
    KXStringOption name(KXOptionCategory::Ui, "Dialog", "name", "default");
    KXDialogManager &dialogs = KXDialogManager::Instance();

    KXSharedPtr<KXDialog> dialog = dialogs.createDialog("page");
    ASSERT_FALSE(dialog.isNull());
    dialog->addOptionForOption("withTip", flag);
    dialog->addOption("noTip", new KXSimpleBooleanOptionEntry(flag));
    // A view without an entry must be accepted too; it is a label and nothing to edit.
    dialog->addOptionView("name", "tip", nullptr);
    dialog->addButton(KXDialogManager::OkButton, true);
    dialog->addButton(KXDialogManager::CancelButton, false);
    EXPECT_EQ(dialog->resource("noTip").value(), "Only a label");
    EXPECT_FALSE(dialog->run());
    // Called although run() reported a cancelled dialog, to show that even then the option keeps
    // its value.
    dialog->acceptValues();
    EXPECT_FALSE(flag.value());

    KXSharedPtr<KXRunnable> applyAction(new DialogCountingRunnable());
    KXSharedPtr<KXOptionsDialog> options =
        dialogs.createOptionsDialog("options", applyAction, true);
    ASSERT_FALSE(options.isNull());
    KXDialogContent &tab = options->createTab("page");
    tab.addOptionForOption("name", name);
    tab.addOptionsForOptions("a", flag, "b", name);
    EXPECT_EQ(options->tabs().size(), 1u);
    // One view from the single option and two from the pair. The keys are not in the resource
    // file, which costs the labels but not the views.
    EXPECT_EQ(tab.views().size(), 3u);
    EXPECT_FALSE(options->run());
    tab.accept();
    EXPECT_EQ(name.value(), "default");
    // The apply action belongs to an accepted dialog, so a cancelled run must leave its counter at
    // 0.
    EXPECT_EQ(static_cast<DialogCountingRunnable &>(*applyAction).runs, 0);

    // No open-file dialog: the caller falls back to the selection dialog,
    // which is cancelled.
    class NoHandler : public KXTreeHandler {
    public:
        bool isOpenHandler() const override { return false; }
        std::string stateDisplayName() const override { return ""; }
        const std::vector<KXSharedPtr<KXTreeNodeInfo>> &subnodes() const override {
            return myNodes;
        }
        int selectedIndex() const override { return 0; }
        void changeFolder(const KXTreeNodeInfo &) override {}

    private:
        std::vector<KXSharedPtr<KXTreeNodeInfo>> myNodes;
    } handler;
    EXPECT_FALSE(dialogs.selectionDialog("addFileDialog", handler));
}

TEST_F(KXDialogTest, PagesLabelEntriesByKeyAndApplyShownViews) {
    KXBooleanOption flag(KXOptionCategory::Ui, "Dialog", "flag", false);
    KXBoolean3Option three(KXOptionCategory::Ui, "Dialog", "three", 2);
    KXStringOption name(KXOptionCategory::Ui, "Dialog", "name", "default");
    RecordingContent content(page());
    EXPECT_EQ(content.key(), "page");
    EXPECT_EQ(content.displayName(), "Page title");
    EXPECT_EQ(content.value("noTip"), "Only a label");
    EXPECT_EQ(content.resource("withTip")["tooltip"].value(), "Tip");

    // The kind of entry follows from the type of the option; the checks on kind() below confirm
    // one entry for each of the three types.
    content.addOptionForOption("withTip", flag);
    content.addOptionForOption("noTip", three);
    content.addOptionForOption("missing", name);
    // The second entry is null: both labels land in the row, but one view is added, giving 3 + 1 =
    // 4 views.
    content.addOptions("noTip", new KXSimpleBooleanOptionEntry(flag), "withTip", nullptr);
    EXPECT_EQ(content.rows, (std::vector<std::vector<std::string>>{
                                {"Label", "Tip"},
                                {"Only a label", Missing},
                                {Missing, Missing},
                                {"Only a label", Missing, "Label", "Tip"},
                            }));
    ASSERT_EQ(content.views().size(), 4u);
    EXPECT_EQ(content.view(0).entry()->kind(), KXOptionEntry::BOOLEAN);
    EXPECT_EQ(content.view(1).entry()->kind(), KXOptionEntry::BOOLEAN3);
    EXPECT_EQ(content.view(2).entry()->kind(), KXOptionEntry::STRING);

    // Nothing was shown: accepting the page applies nothing.
    content.view(0).shownState = true;
    content.accept();
    EXPECT_FALSE(flag.value());
    // Showing a view loads the current value of its option, as the two checks below prove, so
    // edits have to be made afterwards. The fourth view stays hidden: it edits flag as well, and
    // applying it could overwrite what the first view sets.
    for (std::size_t i = 0; i < 3; ++i) {
        content.view(i).setVisible(true);
    }
    EXPECT_EQ(content.view(1).shownNumber, 2);
    EXPECT_EQ(content.view(2).shownText, "default");
    content.view(0).shownState = true;
    content.view(1).shownNumber = 0;
    content.view(2).shownText = "typed";
    content.accept();
    EXPECT_TRUE(flag.value());
    EXPECT_EQ(three.value(), 0);
    EXPECT_EQ(name.value(), "typed");

    content.addOptionsForOptions("withTip", name, "noTip", flag);
    // The pair adds two views, 4 + 2 = 6, in the order of the arguments: the string entry at 4,
    // the boolean one at 5.
    ASSERT_EQ(content.views().size(), 6u);
    EXPECT_EQ(content.view(4).entry()->kind(), KXOptionEntry::STRING);
    EXPECT_EQ(content.view(5).entry()->kind(), KXOptionEntry::BOOLEAN);
}

TEST_F(KXDialogTest, OnlyTheThreeSimpleKindsGetAnEntry) {
    // Claims a type it is not.
    class Pretender : public KXSimpleOption {
    public:
        Pretender() : KXSimpleOption(KXOptionCategory::Ui, "Dialog", "pretender") {}
        Type type() const override { return myType; }
        Type myType = Boolean;
    } pretender;
    // The value of type() is not enough to build an entry. The object must really be of the
    // matching option class, otherwise the result is null, and this is tried for each of the three
    // types.
    EXPECT_EQ(createEntryForSimpleOption(pretender), nullptr);
    pretender.myType = KXSimpleOption::String;
    EXPECT_EQ(createEntryForSimpleOption(pretender), nullptr);
    pretender.myType = KXSimpleOption::Boolean3;
    EXPECT_EQ(createEntryForSimpleOption(pretender), nullptr);
    RecordingContent content(page());
    content.addOptionForOption("withTip", pretender);
    // The page still gets its row, because the null entry is passed on to addOptionView(), but no
    // view comes of it.
    EXPECT_EQ(content.rows.size(), 1u);
    EXPECT_TRUE(content.views().empty());
}

TEST_F(KXDialogTest, DialogForwardsToItsPage) {
    KXBooleanOption flag(KXOptionCategory::Ui, "Dialog", "flag", false);
    // The raw pointer is kept so that rows and views can be looked at after the dialog has taken
    // the page.
    auto *content = new RecordingContent(page());
    TestDialog dialog(content);
    dialog.addOption("withTip", new KXSimpleBooleanOptionEntry(flag));
    // The two ways in differ: addOption() looks its key up and records Label and Tip, while
    // addOptionView() takes its texts as they are.
    dialog.addOptionView("Direct", "Hint", new KXSimpleBooleanOptionEntry(flag));
    dialog.addButton(KXDialogManager::OkButton, true);
    dialog.addButton(KXDialogManager::CancelButton, false);
    EXPECT_EQ(dialog.buttons, (std::vector<std::string>{"ok+", "cancel-"}));
    EXPECT_EQ(content->rows,
              (std::vector<std::vector<std::string>>{{"Label", "Tip"}, {"Direct", "Hint"}}));
    EXPECT_EQ(dialog.resource("withTip").value(), "Label");
    // Both views edit flag, but just this one is shown, so the hidden one cannot write its own
    // state over the true set here.
    content->view(1).setVisible(true);
    content->view(1).shownState = true;
    ASSERT_TRUE(dialog.run());
    dialog.acceptValues();
    EXPECT_TRUE(flag.value());

    // Without a page the entries go at once and lookups find nothing.
    TestDialog bare(nullptr);
    bare.addOption("withTip", new KXSimpleBooleanOptionEntry(flag));
    bare.addOptionView("x", "y", new KXSimpleBooleanOptionEntry(flag));
    bare.addOptionForOption("withTip", flag);
    bare.acceptValues();
    EXPECT_EQ(bare.resource("withTip").value(), Missing);
}

TEST_F(KXDialogTest, RegisteredBuildersRunInRegistrationOrder) {
    // Static because the methods of a local class cannot use automatic variables of the function
    // around it. It is emptied first, since its contents would survive into a repeated run of the
    // test.
    static std::vector<std::string> built;
    built.clear();
    class Builder : public KXDialogContentBuilder {
    public:
        explicit Builder(const std::string &name) : myName(name) {}
        void build(KXOptionsDialog &) override { built.push_back(myName); }

    private:
        std::string myName;
    };
    KXSharedPtr<KXDialogContentBuilder> first(new Builder("first"));
    KXDialogContentBuilder::registerBuilder(first);
    KXDialogContentBuilder::registerBuilder(KXSharedPtr<KXDialogContentBuilder>(new Builder("2")));
    // Registered a second time on purpose: duplicates are kept, so this builder runs twice, once
    // at each of its places in the order.
    KXDialogContentBuilder::registerBuilder(first);
    KXSharedPtr<KXOptionsDialog> dialog =
        KXDialogManager::Instance().createOptionsDialog("options", nullptr, true);
    KXDialogContentBuilder::applyRegistered(*dialog);
    EXPECT_EQ(built, (std::vector<std::string>{"first", "2", "first"}));
}

} // namespace
