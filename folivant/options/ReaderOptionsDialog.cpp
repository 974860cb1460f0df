#include "ReaderOptionsDialog.h"

#include "BookLibrary.h"
#include "EncodingEntry.h"
#include "EncodingSetEntry.h"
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
#include "LineSpacingEntry.h"
#include "RotationAngleEntry.h"

namespace {

struct ReaderOptionsDialogColor {
    const char *name;   // as the reading views ask for it
    const char *option; // its option in "ui" / "Colors"
    KXColor color;
};

const ReaderOptionsDialogColor readerOptionsDialogColors[] = {
    {"Background", "Background", KXColor(255, 255, 255)},
    {"Text", "Text", KXColor(0, 0, 0)},
    {"internal", "Hyperlink", KXColor(33, 96, 180)},
    {"external", "ExternalHyperlink", KXColor(33, 96, 180)},
    {"book", "BookHyperlink", KXColor(23, 68, 128)},
    {"selectionBackground", "SelectionBackground", KXColor(127, 127, 127)},
    {"highlightedText", "SelectedText", KXColor(0, 0, 0)},
    {"treeLines", "TreeLines", KXColor(127, 127, 127)},
};

// The pages of plain options, in page and entry order: a spin entry for an
// integer option, a check box for a boolean one.
struct ReaderOptionsDialogEntry {
    const char *tab;
    const char *key;
    KXIntegerRangeOption ReaderOptionsDialog::ReadingOptions::*number;
    KXBooleanOption ReaderOptionsDialog::ReadingOptions::*flag;
};

using ReaderOptionsDialogOptions = ReaderOptionsDialog::ReadingOptions;

const ReaderOptionsDialogEntry readerOptionsDialogEntries[] = {
    {"Scrolling", "delay", &ReaderOptionsDialogOptions::scrollDelay, nullptr},
    {"Scrolling", "linesToScroll", &ReaderOptionsDialogOptions::linesToScroll, nullptr},
    {"Scrolling", "linesToKeep", &ReaderOptionsDialogOptions::linesToKeep, nullptr},
    {"Scrolling", "tapScrolling", nullptr, &ReaderOptionsDialogOptions::tapScrolling},
    {"Scrolling", "fingerOnly", nullptr, &ReaderOptionsDialogOptions::fingerOnly},
    {"Selection", "singleClick", nullptr, &ReaderOptionsDialogOptions::singleClick},
    {"Margins", "left", &ReaderOptionsDialogOptions::leftMargin, nullptr},
    {"Margins", "right", &ReaderOptionsDialogOptions::rightMargin, nullptr},
    {"Margins", "top", &ReaderOptionsDialogOptions::topMargin, nullptr},
    {"Margins", "bottom", &ReaderOptionsDialogOptions::bottomMargin, nullptr},
    {"Indicator", "type", &ReaderOptionsDialogOptions::indicatorType, nullptr},
    {"Indicator", "touchSensitive", nullptr, &ReaderOptionsDialogOptions::indicatorTouchSensitive},
    {"Indicator", "positionText", nullptr, &ReaderOptionsDialogOptions::indicatorPositionText},
    {"Indicator", "time", nullptr, &ReaderOptionsDialogOptions::indicatorTime},
    {"Indicator", "height", &ReaderOptionsDialogOptions::indicatorHeight, nullptr},
    {"Indicator", "offset", &ReaderOptionsDialogOptions::indicatorOffset, nullptr},
    {"Indicator", "fontSize", &ReaderOptionsDialogOptions::indicatorFontSize, nullptr},
};

} // namespace

ReaderOptionsDialog::ReadingOptions::ReadingOptions()
    : scrollDelay("options", "Scrollings", "Delay", 0, 2000, 100),
      linesToScroll("options", "SmallScrolling", "LinesToScroll", 1, 20, 1),
      linesToKeep("options", "LargeScrolling", "LinesToKeepOption", 0, 20, 0),
      tapScrolling("options", "TapScrolling", "Enabled", true),
      fingerOnly("options", "TapScrolling", "FingerOnly", true),
      singleClick("options", "Dictionary", "SingleClick", false),
      leftMargin("ui", "Options", "LeftMargin", 0, 1000, 22),
      rightMargin("ui", "Options", "RightMargin", 0, 1000, 22),
      topMargin("ui", "Options", "TopMargin", 0, 1000, 4),
      bottomMargin("ui", "Options", "BottomMargin", 0, 1000, 4),
      indicatorType("ui", "Indicator", "Type", 0, 2, 1),
      indicatorTouchSensitive("ui", "Indicator", "TouchSensitive", true),
      indicatorPositionText("ui", "Indicator", "PositionText", true),
      indicatorTime("ui", "Indicator", "Time", true),
      indicatorColor("ui", "Indicator", "Color", KXColor(127, 127, 127)),
      indicatorHeight("ui", "Indicator", "Height", 1, 100, 16),
      indicatorOffset("ui", "Indicator", "Offset", 0, 100, 3),
      indicatorFontSize("ui", "Indicator", "FontSize", 4, 24, 14),
      rotationAngle("options", "Rotation", "Angle", 90) {
    for (const ReaderOptionsDialogColor &color : readerOptionsDialogColors) {
        colors[color.name] =
            std::make_unique<KXColorOption>("ui", "Colors", color.option, color.color);
    }
}

ReaderOptionsDialog::ReaderOptionsDialog() {
    myDialog = KXDialogManager::Instance().createOptionsDialog("OptionsDialog",
                                                               KXSharedPtr<KXRunnable>(), true);
    if (myDialog.isNull()) {
        return;
    }
    BookLibrary &library = BookLibrary::instance();
    KXDialogContent &libraryTab = myDialog->createTab("Library");
    libraryTab.addOptionForOption("bookPath", library.bookPathOption);
    libraryTab.addOptionForOption("lookInSubdirectories", library.scanSubdirsOption);
    libraryTab.addOptionForOption("collectBooksWithoutMetaInfo", library.collectAllBooksOption);

    KXDialogContent &language = myDialog->createTab("Language");
    auto *encoding = new EncodingEntry(FormatPluginRegistry::instance().defaultEncodingOption);
    language.addOption("defaultEncodingSet", new EncodingSetEntry(*encoding));
    language.addOption("defaultEncoding", encoding);

    KXDialogContent *tab = nullptr;
    KXDialogContent *indicator = nullptr;
    std::string tabKey;
    for (const ReaderOptionsDialogEntry &entry : readerOptionsDialogEntries) {
        if (tab == nullptr || tabKey != entry.tab) {
            tabKey = entry.tab;
            tab = &myDialog->createTab(tabKey);
            if (tabKey == "Indicator") {
                indicator = tab;
            }
        }
        if (entry.number != nullptr) {
            tab->addOption(entry.key, new KXSimpleSpinOptionEntry(myOptions.*entry.number, 1));
        } else {
            tab->addOption(entry.key, new KXSimpleBooleanOptionEntry(myOptions.*entry.flag));
        }
    }
    // The base style's own options, so that the text takes a change at
    // once: line spacing, then size, weight and slant.
    FVTextStyle &style = FVTextStyle::instance();
    myDialog->createTab("Format").addOption("lineSpacing",
                                            new LineSpacingEntry(style.lineSpacingPercentOption));
    KXDialogContent &styles = myDialog->createTab("Styles");
    styles.addOption("fontSize", new KXSimpleSpinOptionEntry(style.fontSizeOption, 1));
    styles.addOption("bold", new KXSimpleBooleanOptionEntry(style.boldOption));
    styles.addOption("italic", new KXSimpleBooleanOptionEntry(style.italicOption));
    KXApplication *application = KXApplication::Instance();
    myDialog->createTab("Rotation")
        .addOption("angle",
                   new RotationAngleEntry(application != nullptr ? application->rotationAngleOption
                                                                 : myOptions.rotationAngle));

    // The indicator's colour closes its page.
    myIndicatorColor = std::make_unique<KXColorEntryPair>();
    myIndicatorColor->addColor("indicator", myOptions.indicatorColor);
    myIndicatorColor->setInitialColorName("indicator");
    indicator->addOptions("colorFor", myIndicatorColor->comboEntry(), "color",
                          myIndicatorColor->colorEntry());

    KXDialogContent &colors = myDialog->createTab("Colors");
    myColors = std::make_unique<KXColorEntryPair>();
    for (const ReaderOptionsDialogColor &color : readerOptionsDialogColors) {
        myColors->addColor(color.name, *myOptions.colors[color.name]);
    }
    myColors->setInitialColorName("Background");
    colors.addOptions("colorFor", myColors->comboEntry(), "color", myColors->colorEntry());
}

ReaderOptionsDialog::~ReaderOptionsDialog() {
    // The pages' views hold the entries; the colour pairs share their data.
    myDialog = KXSharedPtr<KXOptionsDialog>();
}
