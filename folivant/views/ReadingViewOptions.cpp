/*
 * Builds the shared reading settings with their ranges and defaults, and resolves the colour names
 * used by the text engine to stored options. Margins, background, text colour and scrolling
 * settings are plain members, while the remaining colours sit in a map filled once by the
 * constructor. Lookups never add to that map, so a reference from colorOption stays good as long
 * as the object lives.
 */
#include "ReadingViewOptions.h"

#include "KXOptionCategory.h"

const std::string ReadingViewOptions::BooksCategory = "books";
const std::string ReadingViewOptions::SearchCategory = "search";

namespace {

// The constructor uses these strings, so the first call of instance() has to come after this
// file's static objects are set up, not from another file's static initializer.
const std::string ReadingViewOptionsMarginGroup = "Options";
const std::string ReadingViewOptionsColorGroup = "Colors";

} // namespace

ReadingViewOptions &ReadingViewOptions::instance() {
    // Never destroyed: views may still ask while static objects go at exit.
    static ReadingViewOptions *options = new ReadingViewOptions();
    return *options;
}

ReadingViewOptions::ReadingViewOptions()
    : leftMarginOption(KXOptionCategory::Ui, ReadingViewOptionsMarginGroup, "LeftMargin", 0, 1000,
                       22),
      rightMarginOption(KXOptionCategory::Ui, ReadingViewOptionsMarginGroup, "RightMargin", 0, 1000,
                        22),
      topMarginOption(KXOptionCategory::Ui, ReadingViewOptionsMarginGroup, "TopMargin", 0, 1000, 4),
      bottomMarginOption(KXOptionCategory::Ui, ReadingViewOptionsMarginGroup, "BottomMargin", 0,
                         1000, 4),
      backgroundColorOption(KXOptionCategory::Ui, ReadingViewOptionsColorGroup, "Background",
                            KXColor(255, 255, 255)),
      regularTextColorOption(KXOptionCategory::Ui, ReadingViewOptionsColorGroup, "Text",
                             KXColor(0, 0, 0)),
      scrollDelayOption(KXOptionCategory::Options, "Scrollings", "Delay", 0, 2000, 100),
      linesToScrollOption(KXOptionCategory::Options, "SmallScrolling", "LinesToScroll", 1, 20, 1),
      linesToKeepOption(KXOptionCategory::Options, "LargeScrolling", "LinesToKeepOption", 0, 20, 0),
      tapScrollingOption(KXOptionCategory::Options, "TapScrolling", "Enabled", true),
      fingerOnlyOption(KXOptionCategory::Options, "TapScrolling", "FingerOnly", true),
      singleClickOption(KXOptionCategory::Options, "Dictionary", "SingleClick", false) {
    struct Entry {
        const char *key;
        const char *name;
        KXColor color;
    };
    // Each row gives the name asked for in colorOption, the name the option is stored under, and
    // the default colour. The two names differ: "highlightedText" is stored as "SelectedText", so
    // changing the second one makes the option look elsewhere in the store.
    const Entry entries[] = {
        {"internal", "Hyperlink", KXColor(33, 96, 180)},
        {"external", "ExternalHyperlink", KXColor(33, 96, 180)},
        {"book", "BookHyperlink", KXColor(23, 68, 128)},
        {"selectionBackground", "SelectionBackground", KXColor(127, 127, 127)},
        {"highlightedText", "SelectedText", KXColor(0, 0, 0)},
        {"treeLines", "TreeLines", KXColor(127, 127, 127)},
    };
    for (const Entry &entry : entries) {
        myColorOptions[entry.key] = KXSharedPtr<KXColorOption>(new KXColorOption(
            KXOptionCategory::Ui, ReadingViewOptionsColorGroup, entry.name, entry.color));
    }
}

// The background is not in the map, so asking for it by name here yields the text colour; use
// backgroundColorOption instead.
KXColorOption &ReadingViewOptions::colorOption(const std::string &name) {
    const auto found = myColorOptions.find(name);
    return found != myColorOptions.end() ? *found->second : regularTextColorOption;
}
