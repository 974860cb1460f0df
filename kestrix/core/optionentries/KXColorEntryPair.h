#ifndef KXCOLORENTRYPAIR_H
#define KXCOLORENTRYPAIR_H

#include <string>

#include "KXColorOptionsData.h"
#include "KXSharedPtr.h"

class KXColorComboOptionEntry;
class KXColorOption;
class KXMultiColorOptionEntry;

// Sets up a list of colour names and a colour chooser that edit several
// colour options together. Both entries must go onto a page, whose views own
// them from then on; the shared data lives as long as the pair or either
// entry.
class KXColorEntryPair {
public:
    KXColorEntryPair();
    KXColorEntryPair(const KXColorEntryPair &) = delete;
    KXColorEntryPair &operator=(const KXColorEntryPair &) = delete;
    ~KXColorEntryPair();

    // The option must outlive the entries. A name added twice is listed
    // twice and keeps the later option.
    void addColor(const std::string &name, KXColorOption &option);
    // Must name an added colour before the chooser is first shown.
    void setInitialColorName(const std::string &name);

    KXColorComboOptionEntry *comboEntry() const { return myComboEntry; }
    KXMultiColorOptionEntry *colorEntry() const { return myColorEntry; }

private:
    KXSharedPtr<KXColorOptionsData> myData;
    KXColorComboOptionEntry *myComboEntry;
    KXMultiColorOptionEntry *myColorEntry;
};

#endif // KXCOLORENTRYPAIR_H
