/*
 * Builds the info page of plain text files on a dialog without a screen and checks its entries,
 * their visibility and the options stored for the file. The recording dialog and its tabs keep
 * pointers to what the page adds, so a test can pick an entry by position and call its handlers
 * directly, as no dialog is ever run. Creating the page already detects the layout of a file not
 * yet marked as detected. Selecting a value then changes only what is visible, while accepting it
 * changes the stored option, which a second options object for the same path can read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../FormatsTestSupport.h"
#include "BreakTypeOptionEntry.h"
#include "CreateContentsTableOptionEntry.h"
#include "KXDialogManager.h"
#include "KXHeadlessDialogContent.h"
#include "KXOptionsDialog.h"
#include "KXResource.h"
#include "KXSimpleSpinOptionEntry.h"
#include "PlainTextFormatOptions.h"
#include "PlainTextInfoPage.h"
#include "TxtPlugin.h"

namespace {

// A tab that remembers the entries in the order the page added them.
class RecordingContent : public KXHeadlessDialogContent {
public:
    using KXHeadlessDialogContent::KXHeadlessDialogContent;

    // Notes the entry and passes it on, so the tab still treats it as any headless tab would.
    void addOptionView(const std::string &name, const std::string &tooltip,
                       KXOptionEntry *entry) override {
        entries.push_back(entry);
        KXHeadlessDialogContent::addOptionView(name, tooltip, entry);
    }

    // Positions follow the order of adding: 0 is the break type, 1 the ignored indent, and, only
    // when the page is asked for contents entries, 2 the contents box and 3 the empty lines. The
    // pointers are borrowed; nothing here deletes them.
    std::vector<KXOptionEntry *> entries;
};

class RecordingDialog : public KXOptionsDialog {
public:
    // Makes a recording tab in place of the usual one and hands it to the base class through
    // addTab. The pointer kept in tabs is for looking only, and both vectors grow together, so the
    // key and the tab at one index belong to each other.
    KXDialogContent &createTab(const std::string &key) override {
        tabKeys.push_back(key);
        auto *tab = new RecordingContent(KXDialogManager::dialogResource()["bookInfo"][key]);
        tabs.push_back(tab);
        return addTab(tab);
    }
    // Returns at once without showing anything, so handlers are called only by the tests
    // themselves.
    bool run() override { return false; }

    std::vector<std::string> tabKeys;
    std::vector<RecordingContent *> tabs;
};

std::string lines(const std::string &line, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += line;
    }
    return text;
}

// Hard-wrapped text with headings after three empty lines: the detector
// finds break type 6 and sections.
std::string sectionedText() {
    std::string text;
    // Every section is a heading and ten lines of 60 letters. The line before a heading has its
    // own line end, so four line ends stand in a row between two sections.
    for (int s = 0; s < 5; ++s) {
        text +=
            "\n\n\nChapter " + std::to_string(s) + "\n" + lines(std::string(60, 'z') + "\n", 10);
    }
    return text;
}

// GoogleTest makes a new fixture for each test, so tabs[0] is the first tab that the test itself
// created. The scope is declared first and therefore outlives the dialog, and a page made inside a
// test is gone before both.
class PlainTextInfoPageTest : public testing::Test {
protected:
    FormatsScope scope;
    RecordingDialog dialog;
};

TEST_F(PlainTextInfoPageTest, AddsTheEntriesTheFlagAsksFor) {
    const std::string path = scope.writeFile("a.txt", "some text\n");
    {
        PlainTextInfoPage page(dialog, path, "Text", true);
        ASSERT_EQ(dialog.tabKeys, std::vector<std::string>{"Text"});
        const std::vector<KXOptionEntry *> &entries = dialog.tabs[0]->entries;
        ASSERT_EQ(entries.size(), 4u);
        EXPECT_EQ(entries[0]->kind(), KXOptionEntry::COMBO);
        // The page's own pointers have to name the very entries the tab holds, since the other
        // tests read visibility through them.
        EXPECT_EQ(entries[1], page.ignoredIndentEntry);
        EXPECT_EQ(entries[2]->kind(), KXOptionEntry::BOOLEAN);
        EXPECT_EQ(entries[3], page.emptyLinesEntry);
        EXPECT_EQ(page.ignoredIndentEntry->minValue(), 1);
        EXPECT_EQ(page.ignoredIndentEntry->maxValue(), 100);
        EXPECT_EQ(page.ignoredIndentEntry->step(), 1);
    }
    RecordingDialog other;
    PlainTextInfoPage page(other, path, "Palm", false);
    ASSERT_EQ(other.tabKeys, std::vector<std::string>{"Palm"});
    const std::vector<KXOptionEntry *> &entries = other.tabs[0]->entries;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]->kind(), KXOptionEntry::COMBO);
    EXPECT_EQ(entries[1], page.ignoredIndentEntry);
    // Without contents entries this pointer stays null, so code that uses it has to check it
    // first.
    EXPECT_EQ(page.emptyLinesEntry, nullptr);
}

TEST_F(PlainTextInfoPageTest, DetectsTheLayoutOfAFileNotYetDetected) {
    const std::string path = scope.writeFile("sections.txt", sectionedText());
    // The path has no stored layout yet, so the constructor reads the file and fills in the
    // options; nothing has to be accepted for that.
    PlainTextInfoPage page(dialog, path, "Text", true);
    EXPECT_TRUE(page.formatOptions.initialized.value());
    EXPECT_EQ(page.formatOptions.breakType.value(), 6);
    EXPECT_TRUE(page.formatOptions.createContentsTable.value());
    EXPECT_EQ(page.formatOptions.emptyLinesBeforeNewSection.value(), 4);
    // What is shown follows the detected values.
    auto *breakType = static_cast<BreakTypeOptionEntry *>(dialog.tabs[0]->entries[0]);
    // The stored 6 has no choice of its own name: the list has three choices, and this one stands
    // for every value other than 1 and 2.
    EXPECT_EQ(breakType->initialValue(), "Line With Indent");
    EXPECT_TRUE(page.ignoredIndentEntry->isVisible());
    EXPECT_TRUE(page.emptyLinesEntry->isVisible());
    // The values live in the options store, for every reader of the file.
    EXPECT_EQ(PlainTextFormatOptions(path).breakType.value(), 6);
}

TEST_F(PlainTextInfoPageTest, KeepsTheStoredLayoutOfADetectedFile) {
    const std::string path = scope.writeFile("sections.txt", sectionedText());
    {
        // Marks the file as detected with a break type that detection would not give, as the same
        // text yields 6 in the test above. If the page detected again, the 1 would be lost.
        PlainTextFormatOptions stored(path);
        stored.initialized.setValue(true);
        stored.breakType.setValue(1);
    }
    PlainTextInfoPage page(dialog, path, "Text", true);
    EXPECT_EQ(page.formatOptions.breakType.value(), 1);
    // Only two options were stored, so this one still has its default, and the entry that depends
    // on it stays hidden.
    EXPECT_FALSE(page.formatOptions.createContentsTable.value());
    EXPECT_FALSE(page.ignoredIndentEntry->isVisible());
    EXPECT_FALSE(page.emptyLinesEntry->isVisible());

    // A file that cannot be read shows the defaults and stays undetected.
    RecordingDialog other;
    // Options belong to a path, so nothing stored above reaches this one: the break type of 1 seen
    // below is the default, not the value set earlier.
    const std::string missing = path + ".gone";
    PlainTextInfoPage missingPage(other, missing, "Text", true);
    EXPECT_FALSE(missingPage.formatOptions.initialized.value());
    EXPECT_EQ(missingPage.formatOptions.breakType.value(), 1);
    EXPECT_FALSE(missingPage.ignoredIndentEntry->isVisible());
}

TEST_F(PlainTextInfoPageTest, BreakTypeChoicesMapToStoredValues) {
    const std::string path = scope.writeFile("a.txt", "x\n");
    PlainTextInfoPage page(dialog, path, "Text", true);
    // The cast is not checked at run time and relies on the page adding the break type entry
    // first.
    auto *entry = static_cast<BreakTypeOptionEntry *>(dialog.tabs[0]->entries[0]);
    EXPECT_EQ(entry->values(),
              (std::vector<std::string>{"New Line", "Empty Line", "Line With Indent"}));

    // A reference to the page's own option: the entry has to work out its index from the current
    // value at each call, not from the one it was created with.
    KXIntegerOption &breakType = page.formatOptions.breakType;
    const struct {
        int stored;
        int index;
    } shown[] = {{1, 0}, {2, 1}, {3, 2}, {6, 2}, {4, 2}, {0, 2}, {-7, 2}};
    // Stored 1 and 2 have their own choices, and anything else, even 0 or a negative number, falls
    // to the last one, so the index stays within the three values.
    for (const auto &c : shown) {
        breakType.setValue(c.stored);
        EXPECT_EQ(entry->initialIndex(), c.index) << c.stored;
        EXPECT_EQ(entry->initialValue(), entry->values()[c.index]) << c.stored;
    }

    const struct {
        const char *chosen;
        int before;
        int after;
    } accepted[] = {{"New Line", 6, 1},         {"Empty Line", 1, 2}, {"Line With Indent", 1, 6},
                    {"Line With Indent", 3, 6}, {"new line", 2, 2},   {"", 2, 2}};
    // Names have to match exactly, so "new line" and the empty string leave the stored 2 alone.
    // Accepting "Line With Indent" writes 6 even over a stored 3, although both are shown by the
    // same choice.
    for (const auto &c : accepted) {
        breakType.setValue(c.before);
        entry->onAccept(std::string(c.chosen));
        EXPECT_EQ(breakType.value(), c.after) << '"' << c.chosen << "\" over " << c.before;
    }
}

TEST_F(PlainTextInfoPageTest, ChoicesShowAndHideTheirDependentEntries) {
    const std::string path = scope.writeFile("a.txt", "x\n");
    PlainTextInfoPage page(dialog, path, "Text", true);
    auto *breakType = static_cast<BreakTypeOptionEntry *>(dialog.tabs[0]->entries[0]);
    auto *contents = static_cast<CreateContentsTableOptionEntry *>(dialog.tabs[0]->entries[2]);
    // Both choices that hide the entry come right after the one that shows it, so each of them has
    // to cause a change and cannot pass on the state left before.
    for (int index : {2, 0, 2, 1}) {
        breakType->onValueSelected(index);
        EXPECT_EQ(page.ignoredIndentEntry->isVisible(), index == 2) << index;
    }
    // Ends on true, so that the stored value checked next would differ if selecting alone wrote
    // it.
    for (bool state : {true, false, true}) {
        contents->onStateChanged(state);
        EXPECT_EQ(page.emptyLinesEntry->isVisible(), state);
    }
    // Ticking the box changes nothing stored until the dialog is accepted.
    EXPECT_FALSE(page.formatOptions.createContentsTable.value());
    contents->onAccept(true);
    EXPECT_TRUE(PlainTextFormatOptions(path).createContentsTable.value());

    // Without the contents entries, the indent entry alone follows the choice.
    RecordingDialog other;
    PlainTextInfoPage without(other, path, "Text", false);
    // This page has no empty lines entry, so the handler has to manage with the indent entry
    // alone.
    static_cast<BreakTypeOptionEntry *>(other.tabs[0]->entries[0])->onValueSelected(2);
    EXPECT_TRUE(without.ignoredIndentEntry->isVisible());
}

TEST_F(PlainTextInfoPageTest, PlainTextPluginMakesATextTabWithContentsEntries) {
    const std::string path = scope.writeFile("book.txt", sectionedText());
    TxtPlugin plugin;
    // The caller owns the page the plug-in returns. Being local, it is destroyed before the dialog
    // of the fixture.
    std::unique_ptr<FormatInfoPage> page(plugin.createInfoPage(dialog, path));
    auto *text = dynamic_cast<PlainTextInfoPage *>(page.get());
    // A null result of the cast means another kind of page; the test stops here because the
    // pointer is used below.
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(dialog.tabKeys, std::vector<std::string>{"Text"});
    // Four entries show that the plug-in asked for the contents entries, as a page without them
    // has two.
    EXPECT_EQ(dialog.tabs[0]->entries.size(), 4u);
    EXPECT_TRUE(text->formatOptions.initialized.value());
}

} // namespace
