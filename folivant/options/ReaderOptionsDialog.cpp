/*
 * Builds the options dialog page by page, binding each entry to an option object that the reading
 * views use themselves. The plain pages come from a table of rows, while pages needing special
 * entries are put together by hand in the constructor. ReadingOptions gathers the references
 * first, so the table and the colour pages can draw on it. The entries refer to those options and
 * to the colour pairs, which is why the dialog must be released before them.
 */
#include "ReaderOptionsDialog.h"

#include <string>
#include <vector>

#include "BookLibrary.h"
#include "DeviceKeyTable.h"
#include "EncodingEntry.h"
#include "EncodingSetEntry.h"
#include "FVIndicatorStyle.h"
#include "FVTextStyle.h"
#include "FormatPluginRegistry.h"
#include "KXApplication.h"
#include "KXColorComboOptionEntry.h"
#include "KXColorEntryPair.h"
#include "KXDialogContent.h"
#include "KXDialogManager.h"
#include "KXMultiColorOptionEntry.h"
#include "KXOptionsDialog.h"
#include "KXSimpleBooleanOptionEntry.h"
#include "KXSimpleSpinOptionEntry.h"
#include "KXStringInfoEntry.h"
#include "LineSpacingEntry.h"
#include "ReadingViewOptions.h"
#include "RotationAngleEntry.h"

namespace {

// The colours the "Colors" page offers, by the names the reading views ask
// for them, in the page's order.
const char *const readerOptionsDialogColors[] = {
    "Background",      "Text",      "internal", "external", "book", "selectionBackground",
    "highlightedText", "treeLines",
};

// The pages of plain options, in page and entry order: a spin entry for an
// integer option, a check box for a boolean one.
struct ReaderOptionsDialogEntry {
    // Rows with the same tab must stand next to each other, since the constructor starts a new
    // page whenever this key changes.
    const char *tab;
    const char *key;
    // Exactly one of number and flag is set in a row. The constructor tests number alone and
    // dereferences flag when number is null.
    KXIntegerRangeOption *number;
    KXBooleanOption *flag;
};

// The rows point into the given options, so these must outlive the returned list. Adding a plain
// option takes a reference in ReadingOptions and a row here.
std::vector<ReaderOptionsDialogEntry>
readerOptionsDialogEntries(ReaderOptionsDialog::ReadingOptions &options) {
    return {
        {"Scrolling", "delay", &options.scrollDelay, nullptr},
        {"Scrolling", "linesToScroll", &options.linesToScroll, nullptr},
        {"Scrolling", "linesToKeep", &options.linesToKeep, nullptr},
        {"Scrolling", "tapScrolling", nullptr, &options.tapScrolling},
        {"Scrolling", "fingerOnly", nullptr, &options.fingerOnly},
        {"Selection", "singleClick", nullptr, &options.singleClick},
        {"Margins", "left", &options.leftMargin, nullptr},
        {"Margins", "right", &options.rightMargin, nullptr},
        {"Margins", "top", &options.topMargin, nullptr},
        {"Margins", "bottom", &options.bottomMargin, nullptr},
        {"Indicator", "type", &options.indicatorType, nullptr},
        {"Indicator", "touchSensitive", nullptr, &options.indicatorTouchSensitive},
        {"Indicator", "positionText", nullptr, &options.indicatorPositionText},
        {"Indicator", "time", nullptr, &options.indicatorTime},
        {"Indicator", "height", &options.indicatorHeight, nullptr},
        {"Indicator", "offset", &options.indicatorOffset, nullptr},
        {"Indicator", "fontSize", &options.indicatorFontSize, nullptr},
    };
}

} // namespace

// The reference members are bound here once and for all to the options of the two singletons. Only
// rotationAngle is an object of this struct's own.
ReaderOptionsDialog::ReadingOptions::ReadingOptions()
    : scrollDelay(ReadingViewOptions::instance().scrollDelayOption),
      linesToScroll(ReadingViewOptions::instance().linesToScrollOption),
      linesToKeep(ReadingViewOptions::instance().linesToKeepOption),
      tapScrolling(ReadingViewOptions::instance().tapScrollingOption),
      fingerOnly(ReadingViewOptions::instance().fingerOnlyOption),
      singleClick(ReadingViewOptions::instance().singleClickOption),
      leftMargin(ReadingViewOptions::instance().leftMarginOption),
      rightMargin(ReadingViewOptions::instance().rightMarginOption),
      topMargin(ReadingViewOptions::instance().topMarginOption),
      bottomMargin(ReadingViewOptions::instance().bottomMarginOption),
      indicatorType(FVIndicatorStyle::instance().typeOption),
      indicatorTouchSensitive(FVIndicatorStyle::instance().touchSensitiveOption),
      indicatorPositionText(FVIndicatorStyle::instance().positionTextOption),
      indicatorTime(FVIndicatorStyle::instance().timeOption),
      indicatorColor(FVIndicatorStyle::instance().colorOption),
      indicatorHeight(FVIndicatorStyle::instance().heightOption),
      indicatorOffset(FVIndicatorStyle::instance().offsetOption),
      indicatorFontSize(FVIndicatorStyle::instance().fontSizeOption),
      rotationAngle("options", "Rotation", "Angle", 90) {
    ReadingViewOptions &views = ReadingViewOptions::instance();
    // Each name is made a std::string so that the comparisons below compare text; on the array's
    // plain char pointers, == would compare addresses.
    for (const std::string name : readerOptionsDialogColors) {
        // Background and regular text have option members of their own, and the remaining names
        // are looked up through colorOption.
        colors[name] = name == "Background" ? &views.backgroundColorOption
                       : name == "Text"     ? &views.regularTextColorOption
                                            : &views.colorOption(name);
    }
}

// myOptions is already complete when this body runs, being a member, so the pages can bind to it
// at once. The order of the createTab and addOption calls is the order in which pages and entries
// are added.
ReaderOptionsDialog::ReaderOptionsDialog() {
    myDialog = KXDialogManager::Instance().createOptionsDialog("OptionsDialog",
                                                               KXSharedPtr<KXRunnable>(), true);
    // Leaves the dialog and both colour pairs empty, and dialog() then returns an empty pointer
    // that callers must check.
    if (myDialog.isNull()) {
        return;
    }
    BookLibrary &library = BookLibrary::instance();
    KXDialogContent &libraryTab = myDialog->createTab("Library");
    libraryTab.addOptionForOption("bookPath", library.bookPathOption);
    libraryTab.addOptionForOption("lookInSubdirectories", library.scanSubdirsOption);
    libraryTab.addOptionForOption("collectBooksWithoutMetaInfo", library.collectAllBooksOption);

    KXDialogContent &language = myDialog->createTab("Language");
    // The encoding entry is made first because the set entry needs a reference to it, yet the set
    // is added first so that it comes before the encoding on the page.
    auto *encoding = new EncodingEntry(FormatPluginRegistry::instance().defaultEncodingOption);
    language.addOption("defaultEncodingSet", new EncodingSetEntry(*encoding));
    language.addOption("defaultEncoding", encoding);

    KXDialogContent *tab = nullptr;
    // Remembered from the loop so that the colour entry can be added to this page later. It is
    // dereferenced without a check, so the table must keep at least one "Indicator" row.
    KXDialogContent *indicator = nullptr;
    std::string tabKey;
    for (const ReaderOptionsDialogEntry &entry : readerOptionsDialogEntries(myOptions)) {
        // The first five rows all say "Scrolling" and share one page; the sixth says "Selection"
        // and opens the next.
        if (tab == nullptr || tabKey != entry.tab) {
            tabKey = entry.tab;
            tab = &myDialog->createTab(tabKey);
            if (tabKey == "Indicator") {
                indicator = tab;
            }
        }
        if (entry.number != nullptr) {
            // The entry takes the option by reference, and the 1 is its step.
            tab->addOption(entry.key, new KXSimpleSpinOptionEntry(*entry.number, 1));
        } else {
            tab->addOption(entry.key, new KXSimpleBooleanOptionEntry(*entry.flag));
        }
    }
    // The base style's own options, so that the text takes a change at
    // once: line spacing, then size, weight and slant.
    FVTextStyle &style = FVTextStyle::instance();
    // Line spacing gets an entry class of its own because its range and its step of 10 are set
    // there, not by the option.
    myDialog->createTab("Format").addOption("lineSpacing",
                                            new LineSpacingEntry(style.lineSpacingPercentOption));
    KXDialogContent &styles = myDialog->createTab("Styles");
    styles.addOption("fontSize", new KXSimpleSpinOptionEntry(style.fontSizeOption, 1));
    styles.addOption("bold", new KXSimpleBooleanOptionEntry(style.boldOption));
    styles.addOption("italic", new KXSimpleBooleanOptionEntry(style.italicOption));
    // With a running application, the page edits the application's own angle. Otherwise it falls
    // back on the one in myOptions, so the page is there either way.
    KXApplication *application = KXApplication::Instance();
    myDialog->createTab("Rotation")
        .addOption("angle",
                   new RotationAngleEntry(application != nullptr ? application->rotationAngleOption
                                                                 : myOptions.rotationAngle));

    // The indicator's colour closes its page.
    myIndicatorColor = std::make_unique<KXColorEntryPair>();
    // The pair holds a single colour here, added before it is named as the initial one. The pair
    // is kept as a member because its entries go on sharing its data after this constructor ends.
    myIndicatorColor->addColor("indicator", myOptions.indicatorColor);
    myIndicatorColor->setInitialColorName("indicator");
    indicator->addOptions("colorFor", myIndicatorColor->comboEntry(), "color",
                          myIndicatorColor->colorEntry());

    KXDialogContent &colors = myDialog->createTab("Colors");
    myColors = std::make_unique<KXColorEntryPair>();
    // The same array filled the colors map in ReadingOptions, so every lookup here finds an
    // option. A name missing from the map would make operator[] insert a null pointer, which is
    // then dereferenced.
    for (const char *name : readerOptionsDialogColors) {
        myColors->addColor(name, *myOptions.colors[name]);
    }
    // The initial name must be one of those added in the loop above.
    myColors->setInitialColorName("Background");
    colors.addOptions("colorFor", myColors->comboEntry(), "color", myColors->colorEntry());

    // The buttons are the device's own, fixed: each shows its action and
    // cannot be changed.
    KXDialogContent &keys = myDialog->createTab("Keys");
    // Labels carry the button code, from "Key 2" to "Key 16". The entries are given only the
    // action's name and no option, so accepting the dialog has nothing to store for them.
    for (const DeviceKeyTable::Row &row : DeviceKeyTable::rows()) {
        keys.addOptionView("Key " + std::to_string(row.code), std::string(),
                           new KXStringInfoEntry(row.action));
    }
}

// Members are destroyed in reverse order of declaration, which would take the colour pairs and
// myOptions before myDialog. Letting go of the dialog here reverses that, so its entries do not
// outlast what they refer to, provided no one else still holds the dialog.
ReaderOptionsDialog::~ReaderOptionsDialog() {
    // The pages' views hold the entries; the colour pairs share their data.
    myDialog = KXSharedPtr<KXOptionsDialog>();
}
