/*
 * Checks the entries that offer a style option as a list of texts. Each test wraps an option in an
 * entry and looks at the list, at the text picked for the option's present value, and at the value
 * set when a text is accepted. An entry follows its option, so a test can change the option and
 * ask the same entry again. Values are written to the fresh store of the fixture's folders, where
 * the tests read them back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KXDoubleOption.h"
#include "KXIntegerOption.h"
#include "KXNullPaintContext.h"
#include "KXOptionCategory.h"
#include "KXPaintContext.h"
#include "KXStringOption.h"
#include "KXTextAlignmentOptionEntry.h"
#include "KXTextFontFamilyWithBaseOptionEntry.h"
#include "KXTextLineSpaceOptionEntry.h"
#include "KXTextLineSpacingOptionEntry.h"
#include "KXTreeResource.h"
#include "StyleTestFolders.h"

namespace {

// The entries' lists are built once a run from the first resource they
// see, so every test hands them the same node.
const KXResource &entryResource() {
    // Made on the first call and never deleted, so the reference stays good until the run ends.
    static KXTreeResource *node = [] {
        auto *resource = new KXTreeResource("StyleEntry");
        const char *texts[][2] = {{"unchanged", "<unchanged>"},
                                  {"left", "Left"},
                                  {"right", "Right"},
                                  {"center", "Center"},
                                  {"justify", "Justify"}};
        for (const auto &text : texts) {
            resource->addChild(KXSharedPtr<KXTreeResource>(new KXTreeResource(text[0], text[1])));
        }
        return resource;
    }();
    return *node;
}

// Has to match the text of the "unchanged" child above. The case tables keep pointers into it, so
// it must outlive the tests.
const std::string Unchanged = "<unchanged>";

// Draws nothing; knows two families, one of them under another name.
class FamilyPaintContext : public KXNullPaintContext {
public:
    std::string realFontFamilyName(const std::string &family) const override {
        return family == "serif" ? "Serif" : family;
    }

protected:
    void fillFamiliesList(std::vector<std::string> &list) const override {
        list.push_back("Serif");
        list.push_back("Sans");
    }
};

class KXTextStyleOptionEntryTest : public testing::Test {
protected:
    // Built before the test body and destroyed after it, so the options declared in a test are
    // gone before their store is.
    StyleTestFolders folders;
};

TEST_F(KXTextStyleOptionEntryTest, LineSpaceInPercent) {
    KXIntegerOption base(KXOptionCategory::Ui, "Style", "T:lineSpacingPercent", 140);
    KXTextLineSpaceOptionEntry entry(base, entryResource(), false);
    const std::vector<std::string> steps = entry.values();
    // From 0.5 to 2.0 in tenths: 20 - 5 + 1 = 16 steps, with 1.0 five steps after 0.5.
    ASSERT_EQ(steps.size(), 16u);
    EXPECT_EQ(steps.front(), "0.5");
    EXPECT_EQ(steps[5], "1.0");
    EXPECT_EQ(steps.back(), "2.0");

    // A percentage is rounded to tenths and held within the list: 144 gives 1.4, 145 gives 1.5, 30
    // gives 0.5 and 250 gives 2.0. Only -1 means unset, while -50 ends at the lowest step. The
    // unset text is shown even though this list has no such row.
    struct Case {
        int percent;
        const char *shown;
    } cases[] = {{140, "1.4"}, {144, "1.4"}, {145, "1.5"},
                 {30, "0.5"},  {250, "2.0"}, {-1, Unchanged.c_str()},
                 {-50, "0.5"}, {100, "1.0"}};
    for (const Case &c : cases) {
        base.setValue(c.percent);
        EXPECT_EQ(entry.initialValue(), c.shown) << c.percent;
    }

    KXIntegerOption deco(KXOptionCategory::Ui, "Style", "D:lineSpacePercent", -1);
    KXTextLineSpaceOptionEntry decoEntry(deco, entryResource(), true);
    ASSERT_EQ(decoEntry.values().size(), 17u);
    EXPECT_EQ(decoEntry.values().front(), Unchanged);
    EXPECT_EQ(decoEntry.initialValue(), Unchanged);
    decoEntry.onAccept("1.2");
    EXPECT_EQ(deco.value(), 120);
    EXPECT_EQ(folders.stored("Style", "D:lineSpacePercent"), "120");
    decoEntry.onAccept("3.0"); // in neither list: nothing changes
    EXPECT_EQ(deco.value(), 120);
    // The first row sets the default of -1 again, and a value equal to the default leaves nothing
    // in the store.
    decoEntry.onAccept(Unchanged);
    EXPECT_EQ(deco.value(), -1);
    EXPECT_EQ(folders.stored("Style", "D:lineSpacePercent"), "missing"); // the default
}

TEST_F(KXTextStyleOptionEntryTest, LineSpacingAsAFactor) {
    KXDoubleOption option(KXOptionCategory::Ui, "Style", "D:lineSpace", 0.0);
    KXTextLineSpacingOptionEntry entry(option, entryResource(), true);
    EXPECT_EQ(entry.values().size(), 17u);
    // Here 0.0 is the unset value. 1.26 becomes 1.3 and 0.3 is raised to 0.5, but 0.04, which is 0
    // in tenths, shows as unset and not as the lowest step.
    struct Case {
        double value;
        const char *shown;
    } cases[] = {{1.26, "1.3"},
                 {0.3, "0.5"},
                 {3.0, "2.0"},
                 {0.0, Unchanged.c_str()},
                 {1.0, "1.0"},
                 {1.94, "1.9"},
                 {0.04, Unchanged.c_str()}};
    for (const Case &c : cases) {
        option.setValue(c.value);
        EXPECT_EQ(entry.initialValue(), c.shown) << c.value;
    }
    entry.onAccept("1.5");
    EXPECT_DOUBLE_EQ(option.value(), 1.5);
    entry.onAccept(Unchanged);
    EXPECT_DOUBLE_EQ(option.value(), 0.0);
    KXTextLineSpacingOptionEntry plain(option, entryResource(), false);
    EXPECT_EQ(plain.values().size(), 16u);
}

TEST_F(KXTextStyleOptionEntryTest, AlignmentCodes) {
    KXIntegerOption base(KXOptionCategory::Ui, "Style", "T:alignment", 4);
    KXTextAlignmentOptionEntry baseEntry(base, entryResource(), false);
    EXPECT_EQ(baseEntry.values(), (std::vector<std::string>{"Left", "Right", "Center", "Justify"}));
    EXPECT_EQ(baseEntry.initialValue(), "Justify");
    // Left is row 0 of this list but sets 1: without the unset row, rows and codes are one apart.
    baseEntry.onAccept("Left");
    EXPECT_EQ(base.value(), 1); // a code of the full list
    baseEntry.onAccept("Middle");
    EXPECT_EQ(base.value(), 1);

    KXIntegerOption deco(KXOptionCategory::Ui, "Style", "D:alignment", 5);
    KXTextAlignmentOptionEntry decoEntry(deco, entryResource(), true);
    EXPECT_EQ(decoEntry.values().size(), 5u);
    EXPECT_EQ(decoEntry.initialValue(), Unchanged); // line start has no text
    decoEntry.onAccept(Unchanged);
    EXPECT_EQ(deco.value(), 0);
    for (int code : {-1, 6}) {
        deco.setValue(code);
        EXPECT_EQ(decoEntry.initialValue(), Unchanged) << code;
    }
    deco.setValue(2);
    EXPECT_EQ(decoEntry.initialValue(), "Right");
}

TEST_F(KXTextStyleOptionEntryTest, FontFamilyWithTheBaseStyle) {
    FamilyPaintContext context;
    KXStringOption family(KXOptionCategory::Ui, "Style", "D:fontFamily", "");
    KXTextFontFamilyWithBaseOptionEntry entry(family, entryResource(), context);
    EXPECT_EQ(entry.values(), (std::vector<std::string>{Unchanged, "Serif", "Sans"}));
    EXPECT_EQ(entry.initialValue(), Unchanged);
    entry.onAccept("Sans");
    EXPECT_EQ(family.value(), "Sans");
    EXPECT_EQ(entry.initialValue(), "Sans");
    entry.onAccept(Unchanged);
    EXPECT_EQ(family.value(), "");
    EXPECT_EQ(folders.stored("Style", "D:fontFamily"), "missing");

    // A stored family becomes the toolkit's name for it.
    family.setValue("serif");
    // Building the entry is what rewrites the option, so the family has to be set before this
    // line.
    KXTextFontFamilyWithBaseOptionEntry again(family, entryResource(), context);
    EXPECT_EQ(family.value(), "Serif");
    EXPECT_EQ(again.initialValue(), "Serif");
}

} // namespace
