/*
 * Drives option entries through a recording view or by direct calls, and checks both the option's
 * value and what the configuration store holds. A view reads its entry when it makes its items on
 * first show, a test changes the shown fields as a user would, and accept carries them through the
 * entry into the option. Values equal to the default are removed from the store, so many checks
 * look for the Missing marker. The fixture builds a new store over temporary folders before each
 * test, with one option defaulted by file and a small English language tree.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../application/ApplicationTestSupport.h"
#include "../options/ConfigTestFolders.h"
#include "KXBoolean3Option.h"
#include "KXBooleanOption.h"
#include "KXColorComboOptionEntry.h"
#include "KXColorEntryPair.h"
#include "KXColorOption.h"
#include "KXConfig.h"
#include "KXFontFamilyOptionEntry.h"
#include "KXIntegerRangeOption.h"
#include "KXLanguageOptionEntry.h"
#include "KXMultiColorOptionEntry.h"
#include "KXOptionCategory.h"
#include "KXResource.h"
#include "KXSimpleBoolean3OptionEntry.h"
#include "KXSimpleBooleanOptionEntry.h"
#include "KXSimpleSpinOptionEntry.h"
#include "KXSimpleStaticTextOptionEntry.h"
#include "KXSimpleStringOptionEntry.h"
#include "KXStringInfoEntry.h"
#include "KXStringOption.h"
#include "KXToggleBooleanOptionEntry.h"
#include "OptionViewTestSupport.h"
#include "XMLConfigManager.h"

namespace {

// Returned by the store when it holds no value, so the text must differ from anything a test
// stores.
const std::string Missing = "(missing)";
const std::string Group = "Entries";

// A fresh options store over temporary user and default folders, with the
// language names of the resource tree in English.
class KXOptionEntryTest : public testing::Test {
protected:
    void SetUp() override {
        XMLConfigManager::createInstance();
        // The defaults are written before the store is created, so the store can already find the
        // file's value for "fromFile".
        myFolders.writeFrameworkDefaults(
            configXml("<group name=\"Entries\"><option name=\"fromFile\" value=\"file\"/>"
                      "</group>\n"));
        myStore = KXOption::createConfigInstance();
        ASSERT_FALSE(myStore.isNull());
        // Old resource data and the old locale are dropped first, so that names come from the
        // en.xml written below. In that tree "ru" and "uk" share one name, and the name of "fr"
        // sorts before those of "de" and "en", which lets the tests tell sorting by name from
        // sorting by code.
        KXResource::clearData();
        KXLibrary::resetLocale();
        KXLibrary::setLanguage("en");
        ConfigTestFolders::write(
            KXLibrary::FrameworkDirectory + "/resources/en.xml",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<resources><node name=\"language\">"
            "<node name=\"de\" value=\"German\"/><node name=\"en\" value=\"English\"/>"
            "<node name=\"ru\" value=\"Russian\"/><node name=\"fr\" value=\"Apple French\"/>"
            "<node name=\"uk\" value=\"Russian\"/><node name=\"other\" value=\"Other\"/>"
            "</node></resources>\n");
    }
    void TearDown() override {
        KXResource::clearData();
        KXLibrary::resetLocale();
        // The name function is static and would otherwise go on supplying names to later tests.
        KXAbstractLanguageOptionEntry::setLanguageNameFunction(nullptr);
    }

    // What the store holds for the option, or Missing.
    const std::string &stored(const std::string &name) const {
        return myStore->getValue(Group, name, Missing);
    }

    // Members are destroyed in reverse order, so the store is released while the folders object
    // still exists.
    ConfigTestFolders myFolders;
    KXSharedPtr<KXConfig> myStore;
};

TEST_F(KXOptionEntryTest, ViewsMakeTheirItemsOnFirstShowAndApplyOnlyThen) {
    KXStringOption option(KXOptionCategory::Ui, Group, "text", "default");
    // The view created below takes this raw pointer into a KXSharedPtr, so the test must not
    // delete it.
    auto *entry = new KXSimpleStringOptionEntry(option);
    // Requests before the view exists are kept for it.
    entry->setActive(false);
    entry->setVisible(false);
    entry->resetView();
    EXPECT_EQ(entry->kind(), KXOptionEntry::STRING);

    RecordingOptionView view("Label", "Tip", entry);
    EXPECT_EQ(entry->view(), &view);
    EXPECT_EQ(view.name(), "Label");
    EXPECT_EQ(view.tooltip(), "Tip");
    // Reset and accept before the items exist: reset is passed on, accept is
    // not; hiding touches nothing.
    entry->resetView();
    view.onAccept();
    view.setVisible(false);
    view.setActive(true);
    // The single "reset" comes from the call made after the view was attached; the one made before
    // it is not replayed. Changing visibility or activity is not recorded either while there are
    // no items.
    EXPECT_EQ(view.calls, std::vector<std::string>{"reset"});
    EXPECT_EQ(stored("text"), Missing);

    entry->setVisible(true);
    // The first show makes the items, applies the active state and only then shows them, so they
    // never appear in the wrong state. The state is "inactive" because the entry's own
    // setActive(false) counts, not the view's later setActive(true).
    EXPECT_EQ(view.calls, (std::vector<std::string>{"reset", "create", "inactive", "show"}));
    EXPECT_EQ(view.shownText, "default");
    entry->setVisible(false);
    entry->setVisible(true);
    entry->setActive(true);
    // The second show makes no new items but applies the active state again. Once the items exist,
    // setActive on the entry reaches them at once.
    EXPECT_EQ(view.calls, (std::vector<std::string>{"reset", "create", "inactive", "show", "hide",
                                                    "inactive", "show", "active"}));

    view.shownText = "typed";
    // Accept passes the shown text to the entry, which sets the option; as "typed" differs from
    // the default, it also lands in the store.
    view.onAccept();
    EXPECT_EQ(option.value(), "typed");
    EXPECT_EQ(stored("text"), "typed");
}

TEST_F(KXOptionEntryTest, AnEntryThatOutlivesItsViewForgetsIt) {
    KXBooleanOption option(KXOptionCategory::Ui, Group, "flag", false);
    // This second reference keeps the entry alive after the view in the inner block has gone.
    KXSharedPtr<KXOptionEntry> kept;
    {
        RecordingOptionView view("", "", new KXSimpleBooleanOptionEntry(option));
        kept = view.entry();
        EXPECT_EQ(kept->view(), &view);
    }
    // The view's destructor must clear the entry's pointer to it; otherwise the calls below would
    // reach a destroyed object.
    EXPECT_EQ(kept->view(), nullptr);
    kept->setVisible(false);
    kept->resetView();
    EXPECT_FALSE(kept->isVisible());
    // An empty entry makes a view that does nothing.
    RecordingOptionView empty("", "", nullptr);
    empty.setVisible(true);
    empty.onAccept();
    EXPECT_TRUE(empty.calls.empty());
}

TEST_F(KXOptionEntryTest, SimpleEntriesReadAndWriteTheirOptions) {
    KXBooleanOption boolean(KXOptionCategory::Ui, Group, "bool", false);
    KXBoolean3Option three(KXOptionCategory::Ui, Group, "three", 2);
    KXIntegerRangeOption range(KXOptionCategory::Ui, Group, "range", 1, 10, 4);
    KXStringOption fromFile(KXOptionCategory::Ui, Group, "fromFile", "declared");
    // Moves the option off its default, so that accepting false later has a stored value to
    // remove.
    boolean.setValue(true);

    KXSimpleBooleanOptionEntry booleanEntry(boolean);
    KXSimpleBoolean3OptionEntry threeEntry(three);
    KXSimpleSpinOptionEntry spin(range, 2);
    KXSimpleStringOptionEntry string(fromFile);
    KXSimpleStaticTextOptionEntry fixed("shown as is");
    EXPECT_EQ(booleanEntry.kind(), KXOptionEntry::BOOLEAN);
    EXPECT_EQ(threeEntry.kind(), KXOptionEntry::BOOLEAN3);
    EXPECT_EQ(spin.kind(), KXOptionEntry::SPIN);
    EXPECT_EQ(fixed.kind(), KXOptionEntry::STATIC_TEXT);

    EXPECT_TRUE(booleanEntry.initialState());
    EXPECT_EQ(threeEntry.initialState(), 2);
    EXPECT_EQ(spin.initialValue(), 4);
    EXPECT_EQ(spin.minValue(), 1);
    EXPECT_EQ(spin.maxValue(), 10);
    EXPECT_EQ(spin.step(), 2);
    // The value from the defaults file takes precedence over the "declared" default given in code.
    EXPECT_EQ(string.initialValue(), "file");
    EXPECT_EQ(fixed.initialValue(), "shown as is");

    // false is the declared default, so the stored true is removed. The three-state value 1
    // differs from its default 2 and is stored.
    booleanEntry.onAccept(false);
    threeEntry.onAccept(1);
    // The option limits the value to its range of 1 to 10, so 15 becomes 10 both in the option and
    // in the store.
    spin.onAccept(15);
    EXPECT_EQ(stored("bool"), Missing); // back at its default
    EXPECT_EQ(stored("three"), "1");
    EXPECT_EQ(stored("range"), "10");
    EXPECT_EQ(range.value(), 10);

    // The default files' value is the default: accepting it removes what
    // was stored instead of storing it again.
    string.onAccept("mine");
    EXPECT_EQ(stored("fromFile"), "mine");
    string.onAccept("file");
    EXPECT_EQ(stored("fromFile"), Missing);
    EXPECT_EQ(fromFile.value(), "file");
    // The defaults file has no value for this option, so here the declared text is the one whose
    // acceptance clears the store.
    KXStringOption plain(KXOptionCategory::Ui, Group, "plain", "declared");
    KXSimpleStringOptionEntry plainEntry(plain);
    plainEntry.onAccept("changed");
    EXPECT_EQ(stored("plain"), "changed");
    plainEntry.onAccept("declared");
    EXPECT_EQ(stored("plain"), Missing);
    // The character form takes a null pointer as the empty text.
    plainEntry.onAccept(static_cast<const char *>(nullptr));
    // The result is an empty value, not a return to the "declared" default.
    EXPECT_EQ(plain.value(), "");
}

TEST_F(KXOptionEntryTest, ToggleShowsAndHidesItsDependents) {
    KXBooleanOption option(KXOptionCategory::Ui, Group, "toggle", false);
    KXBooleanOption otherOption(KXOptionCategory::Ui, Group, "other", false);
    // A toggle with no dependents must accept a state change too.
    KXToggleBooleanOptionEntry lonely(option);
    lonely.onStateChanged(false);

    auto *first = new KXSimpleBooleanOptionEntry(otherOption);
    auto *second = new KXSimpleBooleanOptionEntry(otherOption);
    RecordingOptionView firstView("", "", first);
    RecordingOptionView secondView("", "", second);
    // Only the first view makes its items now; the second stays without them until the toggle
    // shows its entry. Both entries use the same option, yet visibility belongs to the entry.
    firstView.setVisible(true);
    KXToggleBooleanOptionEntry toggle(option);
    toggle.addDependentEntry(first);
    toggle.addDependentEntry(second);
    // A null dependent is allowed and must not disturb the state changes below.
    toggle.addDependentEntry(nullptr);
    // The initial state is false, so this call hides both dependents.
    toggle.onStateChanged(toggle.initialState());
    EXPECT_FALSE(first->isVisible());
    EXPECT_FALSE(second->isVisible());
    EXPECT_EQ(firstView.calls.back(), "hide");
    // The second view never made its items: hiding it touches nothing.
    EXPECT_TRUE(secondView.calls.empty());
    toggle.onStateChanged(true);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
    // Showing the entry through the toggle counts as the view's first show, so the items are made
    // at this point.
    EXPECT_EQ(secondView.calls, (std::vector<std::string>{"create", "active", "show"}));
}

TEST_F(KXOptionEntryTest, LanguageListIsSortedByDisplayNameWithOtherLast) {
    KXStringOption language(KXOptionCategory::Ui, Group, "language", "xx");
    {
        // Three codes give four names: "other" is added by the entry itself and stays last
        // whatever its name. The rest follow their names, so "fr", shown as "Apple French", comes
        // before "en" and "de".
        KXLanguageOptionEntry entry(language, {"de", "en", "fr"});
        EXPECT_EQ(entry.kind(), KXOptionEntry::COMBO);
        EXPECT_FALSE(entry.isEditable());
        EXPECT_EQ(entry.values(),
                  (std::vector<std::string>{"Apple French", "English", "German", "Other"}));
        // "xx" is not offered: the entry starts on "other".
        EXPECT_EQ(entry.initialValue(), "Other");
        // Accept receives the display name and turns it back into the code that the option stores.
        entry.onAccept("Other");
        EXPECT_EQ(language.value(), "other");
        entry.onAccept("German");
        EXPECT_EQ(language.value(), "de");
        // A name outside the list is the empty code.
        entry.onAccept("Klingon");
        EXPECT_EQ(language.value(), "");
    }
    language.setValue("uk");
    {
        // Two codes with one name: listed once, the later code wins; a code
        // the resource tree does not know shows the missing text.
        KXLanguageOptionEntry entry(language, {"ru", "uk", "zz"});
        // The question marks stand for "zz", which has no name. They sort before "Russian" because
        // '?' has a lower character code than 'R'.
        EXPECT_EQ(entry.values(), (std::vector<std::string>{"????????", "Russian", "Other"}));
        EXPECT_EQ(entry.initialValue(), "Russian");
        // Both "ru" and "uk" are shown as "Russian", so accepting that name can give only one
        // code, here the later one, "uk".
        entry.onAccept("Russian");
        EXPECT_EQ(language.value(), "uk");
        entry.onAccept("????????");
        EXPECT_EQ(language.value(), "zz");
    }
    // The language list of the detector may supply the names instead.
    KXAbstractLanguageOptionEntry::setLanguageNameFunction(
        [](const std::string &code) { return "[" + code + "]"; });
    KXLanguageOptionEntry entry(language, {"en"});
    EXPECT_EQ(entry.values(), (std::vector<std::string>{"[en]", "[other]"}));
}

TEST_F(KXOptionEntryTest, FontFamilyEntryStoresTheFamilyTheToolkitUses) {
    TestPaintContext context;
    // These are the families the entry offers. The replacements below map a requested family name
    // to the one the toolkit uses in its place.
    context.families = {"DejaVu Sans", "DejaVu Serif"};
    context.replacements = {{"Sans", "DejaVu Sans"}, {"Old", "Declared"}};

    KXStringOption empty(KXOptionCategory::Ui, Group, "emptyFont", "");
    // Building the entry is what may rewrite the option. An empty family name is left as it is,
    // and nothing is stored.
    KXFontFamilyOptionEntry emptyEntry(empty, context);
    EXPECT_EQ(empty.value(), "");
    EXPECT_EQ(stored("emptyFont"), Missing);

    KXStringOption font(KXOptionCategory::Ui, Group, "font", "Declared");
    font.setValue("Sans");
    // The constructor replaces the stored "Sans" with "DejaVu Sans" straight away, before anything
    // is accepted.
    KXFontFamilyOptionEntry entry(font, context);
    EXPECT_EQ(stored("font"), "DejaVu Sans");
    EXPECT_EQ(entry.initialValue(), "DejaVu Sans");
    EXPECT_EQ(entry.values(), context.families);
    entry.onAccept("DejaVu Serif");
    EXPECT_EQ(font.value(), "DejaVu Serif");

    // A replacement equal to the default removes the stored value.
    font.setValue("Old");
    // "Old" is replaced by "Declared", which is this option's default, so the stored value
    // disappears instead of being rewritten.
    KXFontFamilyOptionEntry back(font, context);
    EXPECT_EQ(font.value(), "Declared");
    EXPECT_EQ(stored("font"), Missing);
}

TEST_F(KXOptionEntryTest, ColourPairKeepsEditedColoursAcrossSwitchesUntilAccept) {
    KXColorOption text(KXOptionCategory::Ui, Group, "textColor", KXColor(0, 0, 0));
    KXColorOption background(KXOptionCategory::Ui, Group, "backgroundColor",
                             KXColor(255, 255, 255));
    // The pair links a combo entry that picks a colour name with a colour entry that edits the
    // picked colour. Edited colours wait in the pair until accept.
    KXColorEntryPair pair;
    pair.addColor("text", text);
    pair.addColor("background", background);
    pair.setInitialColorName("text");
    RecordingOptionView comboView("", "", pair.comboEntry());
    RecordingOptionView colorView("", "", pair.colorEntry());
    comboView.setVisible(true);
    colorView.setVisible(true);
    EXPECT_EQ(comboView.shownValues, (std::vector<std::string>{"text", "background"}));
    EXPECT_EQ(comboView.shownText, "text");
    EXPECT_EQ(colorView.shownColor, KXColor(0, 0, 0));

    colorView.shownColor = KXColor(10, 20, 30);
    // The switch resets the colour view, which first hands over its edited (10, 20, 30) for "text"
    // and then takes up the colour of "background".
    pair.comboEntry()->onStringValueSelected("background");
    EXPECT_EQ(colorView.shownColor, KXColor(255, 255, 255));
    colorView.shownColor = KXColor(200, 200, 100);
    // Position 0 is "text", whose edited colour comes back, while (200, 200, 100) is kept for
    // "background".
    pair.comboEntry()->onValueSelected(0);
    EXPECT_EQ(colorView.shownColor, KXColor(10, 20, 30));
    // Nothing reached the options yet; a switch to a position that is not
    // in the list is ignored.
    pair.comboEntry()->onValueSelected(7);
    EXPECT_EQ(text.value(), KXColor(0, 0, 0));
    EXPECT_EQ(background.value(), KXColor(255, 255, 255));

    // This edit follows the last switch, so it exists only in the view until accept passes it on.
    colorView.shownColor = KXColor(1, 2, 3);
    comboView.onAccept();
    // Accepting the colour view writes both options: "text" gets (1, 2, 3) in place of the kept
    // (10, 20, 30), and "background" gets the colour kept at the switch.
    colorView.onAccept();
    EXPECT_EQ(text.value(), KXColor(1, 2, 3));
    EXPECT_EQ(background.value(), KXColor(200, 200, 100));
}

TEST_F(KXOptionEntryTest, ComboSelectsValuesByText) {
    // Records what gets selected.
    class Combo : public KXComboOptionEntry {
    public:
        std::string initialValue() const override { return ""; }
        // The empty text at position 1 and the second "a" at position 3 are there to test null
        // input and duplicates.
        std::vector<std::string> values() const override { return {"a", "", "b", "a"}; }
        void onValueSelected(int index) override { selected.push_back(index); }
        void onAccept(const std::string &) override {}
        std::vector<int> selected;
    };
    Combo combo;
    // The first match wins, so "a" selects 0 and not 3.
    combo.onStringValueSelected("a");
    combo.onStringValueSelected("b");
    // This text is two bytes long, 'a' and a zero byte, and equals none of the values. A
    // comparison that stopped at the zero byte would select 0 again.
    combo.onStringValueSelected(std::string("a\0", 2));
    // A null pointer counts as the empty text and so selects position 1. The unknown "c" after it
    // selects nothing, which leaves 0, 2, 1.
    combo.onStringValueSelected(static_cast<const char *>(nullptr));
    combo.onStringValueSelected("c");
    EXPECT_EQ(combo.selected, (std::vector<int>{0, 2, 1}));
}

TEST_F(KXOptionEntryTest, InfoEntryIsAReadOnlyText) {
    RecordingOptionView view("", "", new KXStringInfoEntry(0u));
    // The entry is inactive from construction, so the first show below records "inactive" without
    // a setActive call.
    EXPECT_FALSE(view.entry()->isActive());
    view.setVisible(true);
    EXPECT_EQ(view.shownText, "0");
    EXPECT_EQ(view.calls, (std::vector<std::string>{"create", "inactive", "show"}));
    view.onAccept();
    // This is the largest 32-bit unsigned value; a conversion through a signed int would print -1.
    EXPECT_EQ(KXStringInfoEntry(4294967295u).initialValue(), "4294967295");
    EXPECT_EQ(KXStringInfoEntry(std::string("path")).initialValue(), "path");
}

} // namespace
