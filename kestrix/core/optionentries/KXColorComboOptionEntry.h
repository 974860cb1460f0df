#ifndef KXCOLORCOMBOOPTIONENTRY_H
#define KXCOLORCOMBOOPTIONENTRY_H

#include "KXColorOptionsData.h"
#include "KXComboOptionEntry.h"
#include "KXSharedPtr.h"

// The list of colour names of a KXColorEntryPair: picking a name switches the
// colour chooser to that name's colour, keeping what was edited so far.
class KXColorComboOptionEntry : public KXComboOptionEntry {
public:
    explicit KXColorComboOptionEntry(const KXSharedPtr<KXColorOptionsData> &data);
    ~KXColorComboOptionEntry() override;

    using KXComboOptionEntry::onAccept;
    std::string initialValue() const override { return myData->currentName; }
    std::vector<std::string> values() const override { return myData->names; }
    void onValueSelected(int index) override;
    // The chooser writes all colours; the list itself has nothing to write.
    void onAccept(const std::string &value) override;

private:
    KXSharedPtr<KXColorOptionsData> myData;
};

#endif // KXCOLORCOMBOOPTIONENTRY_H
