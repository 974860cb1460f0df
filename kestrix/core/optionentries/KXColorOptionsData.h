#ifndef KXCOLOROPTIONSDATA_H
#define KXCOLOROPTIONSDATA_H

#include <map>
#include <string>
#include <vector>

#include "KXColor.h"

class KXColorComboOptionEntry;
class KXColorOption;
class KXMultiColorOptionEntry;

// What the colour-name list and the colour chooser of one KXColorEntryPair
// share: the names, the colours being edited and the options they go to.
struct KXColorOptionsData {
    // Not owned; each entry clears its pointer when it dies.
    KXColorComboOptionEntry *comboEntry = nullptr;
    KXMultiColorOptionEntry *colorEntry = nullptr;
    // The name picked in the list.
    std::string currentName;
    // The name whose colour the chooser shows.
    std::string shownName;
    // In the order they were added.
    std::vector<std::string> names;
    // The colours as edited so far, written to the options only on accept.
    std::map<std::string, KXColor> colors;
    // Not owned; they must outlive the entries.
    std::map<std::string, KXColorOption *> options;
};

#endif // KXCOLOROPTIONSDATA_H
