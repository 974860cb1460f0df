/*
 * Exercises the typed option classes on top of a real XMLConfig store. An option reads its text
 * from the store on first use, converts and caches it, and writes back only when the value
 * changes; a value equal to the effective default is removed from the store instead. The fixture
 * writes a framework default file, then creates the store, which the options find through
 * KXOption. The tests look at both ends, the typed value and the stored text, and finish with
 * replacing and losing the store.
 */
#include <gtest/gtest.h>

#include <string>

#include "ConfigTestFolders.h"
#include "KXBoolean3Option.h"
#include "KXBooleanOption.h"
#include "KXColorOption.h"
#include "KXConfig.h"
#include "KXDoubleOption.h"
#include "KXIntegerOption.h"
#include "KXIntegerRangeOption.h"
#include "KXOptionCategory.h"
#include "KXOptionConversions.h"
#include "KXStringOption.h"
#include "XMLConfig.h"
#include "XMLConfigManager.h"

namespace {

// The fallback that marks an absent option, so no test may store this very text.
const std::string NotStored = "missing";

// Every test gets a fresh store over temporary folders, made and held the
// way an engine application makes and holds it.
class KXOptionTest : public testing::Test {
protected:
    // The manager has to exist before KXOption can create a store, and the default file has to be
    // written before it, since the store reads its files when it is made.
    void SetUp() override {
        XMLConfigManager::createInstance();
        myFolders.writeFrameworkDefaults(configXml(
            "<group name=\"Defaults\"><option name=\"int\" value=\"5\"/>"
            "<option name=\"emptyInt\" value=\"\"/><option name=\"bool\" value=\"true\"/>"
            "<option name=\"string\" value=\"file\"/><option name=\"emptyString\" value=\"\"/>"
            "<option name=\"range\" value=\"50\"/><option name=\"double\" value=\"2.5\"/>"
            "<option name=\"colour\" value=\"255\"/><option name=\"three\" value=\"2\"/>"
            "</group>\n"));
        newStore();
    }
    // The new store is complete before the assignment lets go of the old one, so for a moment both
    // exist.
    void newStore() { myStore = KXOption::createConfigInstance(); }
    // The cast holds because the manager made in SetUp produces XMLConfig stores. There must be a
    // current store: after myStore is released this would dereference null.
    XMLConfig &store() { return static_cast<XMLConfig &>(*KXOption::configInstance()); }
    // Returns a reference into the store or to NotStored itself, which lives as long as the
    // program.
    const std::string &stored(const std::string &group, const std::string &name) {
        return store().getValue(group, name, NotStored);
    }

    // Declared before the store, so destroyed after it: the folders outlast the store that was
    // loaded from them.
    ConfigTestFolders myFolders;
    KXSharedPtr<KXConfig> myStore;
};

TEST_F(KXOptionTest, EachKindReadsCachesAndChanges) {
    KXBooleanOption boolean(KXOptionCategory::Ui, "G", "bool", true);
    KXBoolean3Option three(KXOptionCategory::Ui, "G", "three", 2);
    KXStringOption string(KXOptionCategory::Ui, "G", "string", "declared");
    KXIntegerOption integer(KXOptionCategory::Ui, "G", "int", 7);
    KXIntegerRangeOption range(KXOptionCategory::Ui, "G", "range", 1, 10, 4);
    KXDoubleOption real(KXOptionCategory::Ui, "G", "double", 0.5);
    KXColorOption colour(KXOptionCategory::Ui, "G", "colour", KXColor(1, 2, 3));

    EXPECT_TRUE(boolean.value());
    EXPECT_EQ(three.value(), 2);
    EXPECT_EQ(string.value(), "declared");
    EXPECT_EQ(integer.value(), 7);
    EXPECT_EQ(range.value(), 4);
    EXPECT_EQ(real.value(), 0.5);
    EXPECT_EQ(colour.value(), KXColor(1, 2, 3));
    // Reading falls back to the coded defaults without recording them as changes.
    EXPECT_EQ(store().changeCount(), 0);

    boolean.setValue(false);
    three.setValue(1);
    string.setValue("text");
    integer.setValue(-12);
    // Outside 1 to 10, so it is clamped, and 10 is what gets stored.
    range.setValue(50);
    real.setValue(1.5);
    colour.setValue(KXColor(255, 128, 0));
    EXPECT_EQ(stored("G", "bool"), "false");
    EXPECT_EQ(stored("G", "three"), "1");
    EXPECT_EQ(stored("G", "string"), "text");
    EXPECT_EQ(stored("G", "int"), "-12");
    EXPECT_EQ(stored("G", "range"), "10");
    EXPECT_EQ(stored("G", "double"), "1.500000");
    // A colour is stored as one decimal number, red * 65536 + green * 256 + blue, here 16744448.
    EXPECT_EQ(stored("G", "colour"), std::to_string(255 * 65536 + 128 * 256));

    // Other objects with the same names read what was stored...
    EXPECT_FALSE(KXBooleanOption(KXOptionCategory::Ui, "G", "bool", true).value());
    EXPECT_EQ(KXColorOption(KXOptionCategory::Ui, "G", "colour", KXColor()).value(),
              KXColor(255, 128, 0));
    EXPECT_EQ(KXIntegerRangeOption(KXOptionCategory::Ui, "G", "range", 1, 10, 4).value(), 10);
    // ...while an object that has read keeps its cached value.
    store().setValue("G", "int", "99", "ui");
    EXPECT_EQ(integer.value(), -12);
    // A fresh object has no cache yet and sees the 99 written directly to the store.
    EXPECT_EQ(KXIntegerOption(KXOptionCategory::Ui, "G", "int", 7).value(), 99);

    // Back to the default: the stored value goes.
    range.setValue(4);
    string.setValue("declared");
    EXPECT_EQ(stored("G", "range"), NotStored);
    EXPECT_EQ(stored("G", "string"), NotStored);
}

TEST_F(KXOptionTest, DefaultFilesGiveTheEffectiveDefault) {
    KXIntegerOption integer(KXOptionCategory::Ui, "Defaults", "int", 3);
    EXPECT_EQ(integer.defaultValue(), 5);
    EXPECT_EQ(integer.value(), 5);
    // 3 is the coded default but not the effective one, which the file sets to 5. It must be
    // stored, or the next start would read 5; setting 5 afterwards makes the entry needless and
    // removes it.
    integer.setValue(3);
    EXPECT_EQ(stored("Defaults", "int"), "3");
    integer.setValue(5);
    EXPECT_EQ(stored("Defaults", "int"), NotStored);
    EXPECT_EQ(KXIntegerOption(KXOptionCategory::Ui, "Defaults", "int", 3).value(), 5);

    // Empty text counts as no number, so the coded default applies.
    EXPECT_EQ(KXIntegerOption(KXOptionCategory::Ui, "Defaults", "emptyInt", 3).defaultValue(), 3);
    EXPECT_TRUE(KXBooleanOption(KXOptionCategory::Ui, "Defaults", "bool", false).defaultValue());
    EXPECT_EQ(KXStringOption(KXOptionCategory::Ui, "Defaults", "string", "x").defaultValue(),
              "file");
    // A string option takes the default files' value even when it is empty.
    EXPECT_EQ(KXStringOption(KXOptionCategory::Ui, "Defaults", "emptyString", "x").value(), "");
    // The file says 50, and the clamp to 1 to 10 covers defaults too.
    EXPECT_EQ(
        KXIntegerRangeOption(KXOptionCategory::Ui, "Defaults", "range", 1, 10, 4).defaultValue(),
        10);
    EXPECT_EQ(KXDoubleOption(KXOptionCategory::Ui, "Defaults", "double", 1.0).defaultValue(), 2.5);
    // 255 fills only the lowest byte, which is blue.
    EXPECT_EQ(
        KXColorOption(KXOptionCategory::Ui, "Defaults", "colour", KXColor(9, 9, 9)).defaultValue(),
        KXColor(0, 0, 255));
    EXPECT_EQ(KXBoolean3Option(KXOptionCategory::Ui, "Defaults", "three", 0).defaultValue(), 2);
}

TEST_F(KXOptionTest, StoredTextsParseAsTheConversionsSay) {
    struct BooleanCase {
        const char *text;
        bool value;
    } booleans[] = {{"true", true}, {"True", false}, {"1", false}, {"yes", false}, {"", true}};
    // Each case needs a new option object, because one that has read would go on returning its
    // cached value.
    for (const BooleanCase &c : booleans) {
        store().setValue("P", "b", c.text, "ui");
        EXPECT_EQ(KXBooleanOption(KXOptionCategory::Ui, "P", "b", true).value(), c.value) << c.text;
    }
    // Parsing skips leading blanks, takes a sign and stops at the first non-digit. Text without
    // digits gives 0, empty text the default, and numbers beyond the int range end at its limits.
    struct IntegerCase {
        const char *text;
        int value;
    } integers[] = {{"12abc", 12},
                    {"abc", 0},
                    {"  -7", -7},
                    {"+8", 8},
                    {"", 42},
                    {"99999999999", 2147483647},
                    {"-99999999999", -2147483647 - 1}};
    for (const IntegerCase &c : integers) {
        store().setValue("P", "i", c.text, "ui");
        EXPECT_EQ(KXIntegerOption(KXOptionCategory::Ui, "P", "i", 42).value(), c.value) << c.text;
        EXPECT_EQ(stringToInteger(c.text, 42), c.value) << c.text;
    }
    // The default is clamped like a parsed number: empty text takes 50, which becomes 10.
    EXPECT_EQ(stringToIntegerInRange("", 50, 1, 10), 10);
    EXPECT_EQ(stringToIntegerInRange("-4", 5, 1, 10), 1);
    EXPECT_EQ(stringToIntegerInRange("5", 5, 10, 1), 10); // min wins over max
    EXPECT_EQ(integerToString(-2147483647 - 1), "-2147483648");

    store().setValue("P", "d", "2.25junk", "ui");
    EXPECT_EQ(KXDoubleOption(KXOptionCategory::Ui, "P", "d", 1.0).value(), 2.25);
    // All bits of -1 are set, so each of the three colour bytes is 255.
    store().setValue("P", "c", "-1", "ui");
    EXPECT_EQ(KXColorOption(KXOptionCategory::Ui, "P", "c", KXColor()).value(),
              KXColor(255, 255, 255));
}

TEST_F(KXOptionTest, RangeOptionsClamp) {
    KXIntegerRangeOption range(KXOptionCategory::Ui, "R", "r", 1, 10, 5);
    EXPECT_EQ(range.minValue(), 1);
    EXPECT_EQ(range.maxValue(), 10);
    range.setValue(-4);
    EXPECT_EQ(range.value(), 1);
    EXPECT_EQ(stored("R", "r"), "1");
    // The default equals the minimum here. Setting 5 stores an entry, then -4 is clamped to 1,
    // which is the default, and the entry goes.
    KXIntegerRangeOption atMinimum(KXOptionCategory::Ui, "R", "m", 1, 10, 1);
    atMinimum.setValue(5);
    atMinimum.setValue(-4);
    EXPECT_EQ(stored("R", "m"), NotStored);
}

TEST_F(KXOptionTest, EmptyCategoryIsNeverStored) {
    KXBooleanOption platform(KXOptionCategory::None, "PlatformOptions", "MousePresented", false);
    platform.setValue(true);
    // The object itself keeps the new value in its cache; a second object, as below, still sees
    // the default.
    EXPECT_TRUE(platform.value());
    EXPECT_EQ(stored("PlatformOptions", "MousePresented"), NotStored);
    EXPECT_EQ(store().changeCount(), 0);
    EXPECT_FALSE(KXBooleanOption(KXOptionCategory::None, "PlatformOptions", "MousePresented", false)
                     .value());
}

TEST_F(KXOptionTest, SettingTheSameValueTwiceWritesOnce) {
    KXIntegerOption integer(KXOptionCategory::Ui, "S", "s", 0);
    integer.setValue(3);
    store().unsetValue("S", "s"); // behind the option's back
    // The option compares with its cached 3, sees no difference and doesn't touch the store, so
    // the entry removed behind its back stays gone.
    integer.setValue(3);
    EXPECT_EQ(stored("S", "s"), NotStored);
    EXPECT_EQ(store().changeCount(), 1);
}

TEST_F(KXOptionTest, EachApplicationGetsItsOwnStore) {
    KXStringOption option(KXOptionCategory::Ui, "A", "name", "default");
    option.setValue("first");
    EXPECT_EQ(stored("A", "name"), "first");

    // The next application's store reads the files afresh; nothing was
    // saved, so the change is gone, and the earlier option writes into the
    // new store.
    KXSharedPtr<KXConfig> first = myStore;
    newStore();
    // Holding the first store in a second pointer keeps it alive, so the two addresses are sure to
    // differ.
    EXPECT_NE(myStore.get(), first.get());
    EXPECT_EQ(stored("A", "name"), NotStored);
    // The option still caches "first" from the old store; a different value makes it write, and
    // the write goes to whichever store is current.
    option.setValue("second");
    EXPECT_EQ(stored("A", "name"), "second");

    // The first application going away frees its own store only.
    first.reset();
    EXPECT_EQ(stored("A", "name"), "second");
    myStore.reset();
    // KXOption doesn't keep the store alive: with the last outside pointer gone there is none.
    EXPECT_TRUE(KXOption::configInstance().isNull());

    // Without a store options give their defaults and keep changes to
    // themselves; the change is not dropped silently.
    KXIntegerOption loose(KXOptionCategory::Ui, "Defaults", "int", 3);
    // The file's default of 5 is out of reach without a store, so the coded 3 applies.
    EXPECT_EQ(loose.value(), 3);
    testing::internal::CaptureStderr();
    loose.setValue(8);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("ui/Defaults/int not stored"), std::string::npos) << said;
    EXPECT_EQ(loose.value(), 8);
    // No save ran in this test, so the user directory was not even created.
    EXPECT_FALSE(ConfigTestFolders::exists(KXLibrary::UserDirectory));
}

} // namespace
