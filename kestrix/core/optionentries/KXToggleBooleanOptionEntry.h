#ifndef KXTOGGLEBOOLEANOPTIONENTRY_H
#define KXTOGGLEBOOLEANOPTIONENTRY_H

#include <vector>

#include "KXSimpleBooleanOptionEntry.h"

// A check box that shows the entries depending on it while it is checked.
// The page calls onStateChanged(initialState()) once it has added the
// dependents, so that they start hidden when the option is off.
class KXToggleBooleanOptionEntry : public KXSimpleBooleanOptionEntry {
public:
    explicit KXToggleBooleanOptionEntry(KXBooleanOption &option)
        : KXSimpleBooleanOptionEntry(option) {}

    // Not owned; they must outlive this entry (they sit on the same page).
    void addDependentEntry(KXOptionEntry *dependent) { myDependents.push_back(dependent); }
    const std::vector<KXOptionEntry *> &dependents() const { return myDependents; }

    void onStateChanged(bool state) override;

private:
    std::vector<KXOptionEntry *> myDependents;
};

#endif // KXTOGGLEBOOLEANOPTIONENTRY_H
